#include "voucher/form_definition.h"

#include <algorithm>

namespace wexo {

ControlDef* FormDefinition::control(const QString& controlName)
{
    for (ControlDef& c : controls)
        if (c.name == controlName)
            return &c;
    return nullptr;
}

void FormDefinition::moveControl(const QString& controlName, int left, int top, int width, int height)
{
    ControlDef* c = control(controlName);
    if (!c)
        return;
    c->left = left;
    c->top = top;
    if (width >= 0)
        c->width = width;
    if (height >= 0)
        c->height = height;
}

void FormDefinition::removeControl(const QString& controlName)
{
    std::erase_if(controls, [&](const ControlDef& c) { return c.name == controlName; });
}

} // namespace wexo
