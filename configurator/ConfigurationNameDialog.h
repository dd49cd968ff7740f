#ifndef CONFIGURATIONNAMEDIALOG_H
#define CONFIGURATIONNAMEDIALOG_H

#include <QInputDialog>
#include <QString>

// Asks for a configuration's name (File > New, File > Rename). Wide enough
// for its title: a window manager cuts a title its window is too narrow for,
// and QInputDialog sizes itself to the field alone.
class ConfigurationNameDialog : public QInputDialog
{
    Q_OBJECT

public:
    ConfigurationNameDialog(QWidget* parent, const QString& title, const QString& label,
                            const QString& name);

    // Runs the dialog; false when cancelled.
    static bool getName(QWidget* parent, const QString& title, const QString& label, QString* name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The width a window needs to show `title` in its title bar: the title in
    // the bold face title bars use, beside the window's icon and its three
    // buttons, each about as wide as the bar is high.
    static int titleBarWidth(const QWidget* window, const QString& title);
};

#endif // CONFIGURATIONNAMEDIALOG_H
