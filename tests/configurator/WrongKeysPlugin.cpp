#include "WrongKeysPlugin.h"
