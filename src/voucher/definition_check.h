#pragma once
#include "voucher/form_definition.h"

#include <QStringList>

namespace wexo {

// Checks that every name a definition refers to exists with a fitting kind: boxes, buttons,
// grids, pickers, check boxes, layout keys and their millimetre boxes, print rows, history
// boxes, the Enter chain, fills, copies and steps; that names and keys are unique; and that no
// field at zero offsets falls off its page. Gives one line for each fault (empty: sound). A
// fault is a programming error in the definition.
QStringList CheckDefinition(const FormDefinition& definition);

// The boxes holding a name, account or bank: filled from a customer or own account, recorded
// as a party in the history, split by a long-name rule, or copied from one of these.
QStringList PartyBoxes(const FormDefinition& definition);

} // namespace wexo
