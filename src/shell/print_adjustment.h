#pragma once
#include <QString>
#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;

namespace wexo {

class WindowConnection;

// The print adjustment dyjsz: keeps the one-row record dytj (djpzup the horizontal offset,
// djpzleft the vertical one, both twips as decimal text) and edits it in millimetres.
// The test print puts "T" at the stored offsets plus 30 mm on the current printer.
class PrintAdjustment : public QWidget {
    Q_OBJECT
public:
    explicit PrintAdjustment(QWidget* parent = nullptr);

    QLineEdit* horizontalBox() const { return horizontal_; }
    QLineEdit* verticalBox() const { return vertical_; }
    // The horizontal offset as last read from the record (text; empty when missing).
    QString storedHorizontal() const { return storedHorizontal_; }
    bool isEditing() const;

    void startEditing(); // 修改(&M)
    void save();         // 保存(&S)
    void cancel();       // 取消(&C)
    void testPrint();    // 打印测试

protected:
    void showEvent(QShowEvent* e) override;

private:
    void readRecord();
    bool writeRecord(const QString& horizontal, const QString& vertical, QString* error);
    void setEditing(bool editing);
    QPushButton* addButton(const char* name, const QString& caption, QRect geometry);

    WindowConnection* connection_;
    std::optional<qint64> rowid_;
    QString storedHorizontal_;
    QString storedVertical_;
    QString testText_;
    QLineEdit* horizontal_;
    QLineEdit* vertical_;
    QPushButton* modify_;
    QPushButton* save_;
    QPushButton* cancel_;
    QPushButton* exit_;
    QPushButton* test_;
};

} // namespace wexo
