#pragma once
#include "platform/messages.h"
#include "reference/reference_ui.h"

#include <QVector>

namespace wexo {

struct ManageBoxDef {
    QString name, column, label;
    int left, top, width;    // twips
    QString emptyMessage;
};

struct ManageWindowDef {
    QString name, caption;
    QString heading, headingName;
    double headingPoints;
    QRect headingRect;                          // twips
    int width, height;                          // twips
    QString table;
    QVector<ManageBoxDef> boxes;
    QString initialsBox;                        // hidden box with the name's initials (gsmczmjc)
    QList<QPair<QString, QString>> gridColumns; // column, caption
    QRect gridRect;                             // twips
    int buttonTop, buttonWidth;
    QVector<int> buttonLefts;                   // 修改, 保存, 取消, 删除, 退出
    QString checkTitle;
    MsgIcon checkIcon;
    QString deleteQuestion, deleteTitle;
    MsgIcon deleteIcon;
    bool exitHides;
    bool lockByDisabling;      // else the boxes turn read-only outside edit mode
    bool focusModifyOnShow;    // activation puts the focus on 修改
    bool focusBoxOnModify;     // 修改 puts the focus into the first box
    bool enterChain;           // Enter moves through the boxes to 保存
    QString hint, hintName;    // a blue hint line (empty: none)
    QRect hintRect;            // twips
    QList<QLine> rules;
};

// The management windows of customers (khsz2), own accounts (bssz1) and purposes (ytsz2):
// a grid on the whole table, boxes showing the current row, and 修改 / 保存 / 取消 / 删除 /
// 退出. The window remembers one row (by rowid) to which 取消, 保存 and 删除 return: the first
// row at load, the current row at 修改, the row after a deleted one (or the first row).
// Changes and deletions act on the current row by its rowid, never by its values.
class RecordManageWindow : public ReferenceWindow {
    Q_OBJECT
public:
    explicit RecordManageWindow(const ManageWindowDef& desc);
    static const ManageWindowDef& customerDef();
    static const ManageWindowDef& ownAccountDef();
    static const ManageWindowDef& purposeDef();

    RowList* list() const { return list_; }
    bool editMode() const { return editMode_; }
    QLineEdit* box(int i) const { return boxes_.value(i); }

    void pickRow(int row);
    void modify();
    void cancel();
    void save();
    void remove();

protected:
    void activate() override;

private:
    void showData();
    void setEditMode(bool on);
    void goRemembered();
    void remember(int row);
    bool fewerThanTwoRows();

    ManageWindowDef desc_;
    RowList* list_ = nullptr;
    QTableView* grid_ = nullptr;
    GridBinding* binding_ = nullptr;
    QVector<QLineEdit*> boxes_;
    QLineEdit* initials_ = nullptr;
    QVector<QPushButton*> buttons_;   // 修改, 保存, 取消, 删除, 退出
    qint64 remembered_ = -1;
    int rememberedHint_ = 0;
    bool editMode_ = false;
};

} // namespace wexo
