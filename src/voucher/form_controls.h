#pragma once
// The controls of a voucher form's window, made from their definitions.
#include "voucher/form_definition.h"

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
// row, after the label of the block it stands in (a label of several lines on the left
// spanning the row: "汇\n款\n人" and "全  称" make "汇款人全称"); failing a label in its row, the
// nearest label above it. Blanks, line breaks and a closing colon are left out; empty when
// there is none.
QString CaptionBesideBox(const QWidget* box);

} // namespace wexo
