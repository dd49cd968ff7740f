#include "CfgMessagePresenter.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

class WidgetPresenter : public CfgMessagePresenter
{
public:
    QMessageBox::StandardButton present(Kind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        QMessageBox::Icon icon = kind == Error     ? QMessageBox::Critical
                                 : kind == Warning ? QMessageBox::Warning
                                                   : QMessageBox::Information;
        QString title = kind == Error ? QCoreApplication::translate("CfgMessageBox", "Error")
                        : kind == Warning
                            ? QCoreApplication::translate("CfgMessageBox", "Warning")
                            : QCoreApplication::translate("CfgMessageBox", "Information");
        QMessageBox box(icon, title, text, buttons, QApplication::activeWindow());
        box.setDefaultButton(defaultButton);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }
};

WidgetPresenter g_widgetPresenter;
CfgMessagePresenter* g_presenter = nullptr;

} // namespace

CfgMessagePresenter::~CfgMessagePresenter() = default;

CfgMessagePresenter* CfgMessagePresenter::install(CfgMessagePresenter* presenter)
{
    CfgMessagePresenter* previous = current();
    g_presenter = presenter;
    return previous == &g_widgetPresenter ? nullptr : previous;
}

CfgMessagePresenter* CfgMessagePresenter::current()
{
    return g_presenter ? g_presenter : &g_widgetPresenter;
}
