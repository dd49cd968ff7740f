#ifndef CFGFILEDIALOG_H
#define CFGFILEDIALOG_H

#include <FileDialog.h>

// The product's file dialogs (the certificate manager's, the host's) under
// the product's name: this library's copy of FileDialog, so that one handler
// answers every one of them.
using CfgFileDialog = FileDialog;

#endif // CFGFILEDIALOG_H
