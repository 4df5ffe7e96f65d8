#pragma once
#include "reference/reference_ui.h"

#include <QVector>

namespace wexo {

// One box of an add window: the column it fills (by position in the table), its label,
// its place and the message when it is left empty.
struct AddBoxDef {
    QString label;
    int left, top, width;
    QString emptyMessage;
    bool required;   // marked with a red "*"
};

struct AddWindowDef {
    QString name, caption, heading, checkTitle;
    double headingPoints;
    int headingTop;
    int width, height;            // twips
    QString table;
    int firstColumn;              // table position that box 0 fills
    QVector<AddBoxDef> boxes;
    bool initialsBox;             // a hidden last box receives the name's initials
    QString saveName, saveText;  QRect saveRect;
    QString cancelName, cancelText; QRect cancelRect;   // no cancel button when cancelName is empty
    QString exitName, exitText; QRect exitRect;
    bool exitHides;
    QString note; QPoint notePos; // twips; no note when empty
    QList<QLine> rules;
};

// The add windows of customers (khsz1) and own accounts (bssz): a row of boxes Text1(i) that
// are checked in order, then appended as one new row with each box in its column.
class RecordAddWindow : public ReferenceWindow {
    Q_OBJECT
public:
    explicit RecordAddWindow(const AddWindowDef& desc);
    static const AddWindowDef& customerDef();
    static const AddWindowDef& ownAccountDef();

    QLineEdit* box(int i) const { return boxes_.value(i); }
    void save();
    void clearBoxes();

protected:
    void activate() override;

private:
    bool handleKey(int index, int key);

    AddWindowDef desc_;
    QVector<QLineEdit*> boxes_;
    QPushButton* saveButton_ = nullptr;
    RowList* list_ = nullptr;
};

// The purpose add window ytsz1.
class PurposeAddWindow : public ReferenceWindow {
    Q_OBJECT
public:
    PurposeAddWindow();
    void save();

protected:
    void activate() override;

private:
    QLineEdit* box_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    RowList* list_ = nullptr;
};

} // namespace wexo
