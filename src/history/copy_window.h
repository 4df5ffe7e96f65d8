#pragma once
#include <QWidget>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace wexo {

// The backup window `sjbf` "数据备份" and the restore window `sjhf` "数据恢复": a file chosen in a
// dialog, a start button enabled once a file was chosen, a progress bar that follows the copy.
// Both close on exit and start afresh at their next opening.
class CopyWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Backup, Restore };
    explicit CopyWindow(Kind kind, QWidget* parent = nullptr);

    void choose();   // "<<"
    void start();    // "开始备份" / "开始恢复"

    QLineEdit* pathBox() const { return path_; }
    QProgressBar* progressBar() const { return bar_; }
    QPushButton* startButton() const { return start_; }

    // The captions and messages of one kind.
    struct Texts;

private:
    const Texts& texts() const;
    bool copy(const QString& path);

    Kind kind_;
    QLineEdit* path_;
    QProgressBar* bar_;
    QPushButton* start_;
};

} // namespace wexo
