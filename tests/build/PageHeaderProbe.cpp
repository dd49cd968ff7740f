// Uses the page's header: it builds only where the page library is linked.
#include <TRV_CFG_DestUAServerPluginGui.h>

int main()
{
    return TRV_CFG_DestUAServerPluginGui::staticMetaObject.className() ? 0 : 1;
}
