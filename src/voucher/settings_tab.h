#pragma once
#include "voucher/form_definition.h"

#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

namespace wexo {

class VoucherForm;

// The settings of a voucher form: the settings tab's rows of millimetre boxes and the option
// buttons, the layout file loaded and shown in the boxes, the orientation label, edit mode,
// save, cancel and lock, and the print options chosen and applied to their boxes. The layout
// values are the form's (the print and the amount read them too); this tab loads and edits them.
class SettingsTab final : public QObject {
public:
    SettingsTab(VoucherForm& form, LayoutValues& layout);

    // Makes the settings rows on the settings page and the option buttons on the pages their
    // definitions name; gives the controls made, by name.
    QHash<QString, QWidget*> build(QWidget* entryPage, QWidget* settingsPage);
    // The edit mode's buttons and the options' write-now buttons.
    void connectButtons();

    // Reads the layout file into the values and the boxes; the boxes start locked.
    void load();
    void updateOrientationLabel();
    void lock();
    void enterEditMode();
    void save();
    void cancelEditMode();

    // Every stored option applied to its boxes (those a party fill applies), or one of them.
    void applyStoredOptions();
    void applyStoredOption(const PrintOptionDef& option);


private:
    void buildRows(QWidget* page, QHash<QString, QWidget*>& made);
    void buildOptionButtons(const OptionButtonsDef& b, QWidget* page, const std::function<void(bool)>& onChoice,
                            QHash<QString, QWidget*>& made);
    void chooseOption(const PrintOptionDef& option, bool yes);
    void showLayoutInBoxes();
    QStringList millimetreBoxes() const;

    VoucherForm& form_;
    const FormDefinition& def_;
    LayoutValues& layout_;
};

} // namespace wexo
