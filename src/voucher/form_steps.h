#pragma once
#include "voucher/form_definition.h"

#include <QHash>
#include <QObject>

namespace wexo {

class SettingsTab;
class VoucherForm;

// What a voucher form does on its events: the steps of the definition run in order (party
// fills, print options, box copies, check marks, the form's own steps), the rules of the check
// sets, and the extra date pickers whose date goes into boxes when their calendar closes.
class FormSteps final : public QObject {
public:
    FormSteps(VoucherForm& form, SettingsTab& settings);

    // The check marks' first texts, the check sets' rules and the extra date pickers' calendars.
    void connectControls();
    void runEvent(FormEvent event, const QString& option = QString());
    void run(const StepList& steps);
    void run(const FormStep& s);
    // The drop-down calendar of an extra date picker closed: its date goes into its boxes.
    void closeUp(const QString& picker);

protected:
    // The extra date pickers' calendars closing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillGroup(const QString& group);   // empty: every party fill row
    void copySet(const QString& set, bool copy);
    void checkRule(std::size_t setIndex, std::size_t memberIndex);

    VoucherForm& form_;
    SettingsTab& settings_;
    const FormDefinition& def_;
    QHash<QObject*, QString> calendarOwners_;   // drop-down calendar -> its extra date picker
};

} // namespace wexo
