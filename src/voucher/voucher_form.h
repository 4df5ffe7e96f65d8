#pragma once
#include "voucher/form_definition.h"

#include <QHash>
#include <QSqlDatabase>
#include <QWidget>
#include <memory>
#include <optional>

class QAbstractButton;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace wexo {

class FormLists;
class FormSteps;
class SettingsTab;
class RowList;
class VoucherPrint;

// A voucher form window built from its definition: the entry tab's controls, the amount and
// date conversions, the box copies, the pick lists, the activation reset and the Enter chain.
// Its parts do the rest: FormLists the customer and own-account lists and the search,
// SettingsTab the settings tab with edit mode and the print options, FormSteps the steps of
// the events (party fills and the like), the check sets and the extra date pickers, and
// VoucherPrint the print (checks, placement, history record, page).
class VoucherForm : public QWidget {
    Q_OBJECT
public:
    explicit VoucherForm(FormDefinition definition, QWidget* parent = nullptr);
    ~VoucherForm() override;

    const FormDefinition& definition() const { return def_; }

    // Controls by their names.
    QWidget* widget(const QString& name) const { return widgets_.value(name); }
    QLineEdit* box(const QString& name) const;
    QPushButton* button(const QString& name) const;
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& text);
    // Writes a value that arrives from outside (a pick list): the box's change handler runs
    // even when the box already holds the same text.
    void deliver(const QString& name, const QString& text);

    QTabWidget* tabs() const { return tabs_; }
    RowList* customers() const;
    RowList* ownAccounts() const;
    // The form's own connection to the database.
    QSqlDatabase database() const;
    // The voucher date as last confirmed.
    const NumericDate& confirmedDate() const { return confirmedDate_; }
    const LayoutValues& layoutValues() const { return layout_; }
    QString lastPrintedFile() const;
    // The user's name for a print field in messages: its settings row's caption (empty: none).
    QString fieldCaption(const PrintFieldDef& field) const;
    // The user's name for a box: the caption beside it on the form, no two printed boxes
    // alike (see BoxNames; empty: none).
    QString boxCaption(const QString& box) const;

    // The operations, as the buttons run them (tests call them too).
    void activationReset();
    void nameSearch();
    void initialsSearch();
    void confirmDate();
    void enterEditMode();
    void saveSettings();
    void cancelEditMode();
    void lockSettings();
    // Runs the steps the definition gives for an event (tests run them too).
    void runEvent(FormEvent event, const QString& option = QString());
    void runSteps(const StepList& steps);
    // The drop-down calendar of an extra date picker closed: its date goes into its boxes.
    void closeUp(const QString& picker);
    // Runs the print of one of the definition's print buttons; true when a page was sent.
    bool print(const PrintButtonDef& button);
    void exitForm();
    // Puts the focus on a control by name (nothing when it does not exist).
    void focus(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void connectHandlers();
    void amountChanged();
    void copyFrom(const QString& source);
    using PickListOpener = void (*)(QWidget*, const QString&, const std::function<void(const QString&)>&);
    void openPickList(PickListOpener open, const QString& callerTag, const QString& target);
    void openPrinterChoice();

    FormDefinition def_;
    QTabWidget* tabs_ = nullptr;
    QHash<QString, QWidget*> widgets_;
    FormLists* lists_ = nullptr;
    SettingsTab* settings_ = nullptr;
    FormSteps* steps_ = nullptr;
    LayoutValues layout_;
    NumericDate confirmedDate_;
    bool placed_ = false;
    std::unique_ptr<VoucherPrint> print_;
    mutable std::optional<QHash<QString, QString>> boxNames_;   // the printed boxes' names, made when first asked
};

} // namespace wexo
