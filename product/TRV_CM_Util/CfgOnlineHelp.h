#ifndef CFGONLINEHELP_H
#define CFGONLINEHELP_H

#include "TRV_CM_Util_global.h"

#include <functional>

class QWidget;

// Every request for an online help topic goes through here. The product's
// help window lives in a library above this one, which installs itself as
// the handler; without a handler the user is told the topic's number.
class TRV_CM_UTIL_EXPORT CfgOnlineHelp
{
public:
    // key: the topic (see OnlineHelpKeys.h); parent: the window asking, or null.
    using Handler = std::function<void(int key, QWidget* parent)>;

    static void show(int key, QWidget* parent);

    // Replaces the handler; an empty one restores the information box.
    // Returns the previous handler.
    static Handler setHandler(Handler handler);
    static Handler handler();
};

#endif // CFGONLINEHELP_H
