#pragma once
#include <QDialog>

namespace wexo {

// The About box: banner, icon, title, version, the home-page link and the rights notice.
// "确定" (also Enter and Esc) hides it, so it stays loaded; its close box closes it.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

} // namespace wexo
