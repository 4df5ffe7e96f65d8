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

} // namespace wexo
