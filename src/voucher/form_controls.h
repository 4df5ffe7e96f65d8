#pragma once
// The controls of a voucher form's window, made from their definitions.
#include "voucher/form_definition.h"

#include <QRect>
#include <QString>

#include <vector>

class QObject;
class QWidget;

namespace wexo {

// A tab page that draws the voucher picture's lines under its controls.
QWidget* MakePicturePage(std::vector<LineDef> lines, QWidget* parent);

// One control on its page, named, sized and placed in twips (a width or height of 0: the
// kind's usual size); a hidden box starts hidden. `buttonFilter` watches every button made
// (Enter clicks it).
QWidget* MakeControl(const ControlDef& control, QWidget* page, QObject* buttonFilter);

// The caption the user sees beside a box on its page: the nearest label on its left in its
// row ("人民币\n(大写)" too), after the label of the block it stands in (a label of one character
// a line on the left spanning the row: "汇\n款\n人" and "全  称" make "汇款人全称"; or a caption
// just before it on its line: "金额" and "人民币(大写)"); failing a label in its row, the
// nearest label above it. Blanks, line breaks and a closing colon are left out; empty when
// there is none.
QString CaptionBesideBox(const QWidget* box);

// A box to name in messages: the part of the picture it stands in ("回单" and its area on the
// page; empty: none), or a name the form gives it.
struct NamedBox {
    const QWidget* box = nullptr;
    QString part = QString();
    QRect area = QRect();
    QString fixedName = QString();
};

// The names of boxes in messages, one a box in the order given: the part's name, then the
// caption beside the box. Where boxes would share a name, each adds what the screen shows
// to tell it apart: first the unit written right after it ("委托日期年", "委托日期月"), then the
// party its row belongs to where the block's label does not stand beside the row (the block
// label above, or the row label of a party above in its column: "付款人" over "帐 号" makes
// "付款人帐号"), looked for in the box's own part (`parts`: the areas of the named parts).
// A name the form gives stands as it is. Empty where a box has no caption.
std::vector<QString> BoxNames(const std::vector<NamedBox>& boxes, const std::vector<QRect>& parts);

} // namespace wexo
