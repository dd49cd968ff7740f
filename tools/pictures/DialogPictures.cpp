#include "DialogPictures.h"

void renderDialogPictures(const QString&, const QString&) {}
