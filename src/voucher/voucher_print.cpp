#include "voucher/voucher_print.h"

#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/print.h"
#include "platform/print_session.h"
#include "platform/quote.h"
#include "store/print_adjustment_record.h"
#include "voucher/voucher_form.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <algorithm>

namespace wexo {
namespace {
const QString PrintTitle = QStringLiteral("打印");
} // namespace

VoucherPrint::VoucherPrint(VoucherForm& form) : form_(form), def_(form.definition()) {}

// The text of every box (each line edit the form knows by its name: a date picker's own line
// edit is none of them), the confirmed date, and the layout values with the millimetre boxes
// read from the texts just taken.
void VoucherPrint::takeForm()
{
    taken_.emplace();
    for (const QLineEdit* e : form_.findChildren<QLineEdit*>())
        if (form_.box(e->objectName()) == e)
            taken_->boxes.insert(e->objectName(), e->text());
    taken_->confirmedDate = form_.confirmedDate();
    taken_->values = printValues();
}

QString VoucherPrint::text(const QString& box) const
{
    Q_ASSERT(taken_);
    return taken_ ? taken_->boxes.value(box) : QString();
}

void VoucherPrint::refuse(const QString& message, const QString& focusOn) const
{
    inform(&form_, message, PrintTitle);
    form_.focus(focusOn);
}

void VoucherPrint::notPrinted(const QString& message) const
{
    warn(&form_, message + QStringLiteral("\n凭证没有打印，也没有记录。"), PrintTitle);
}

// ---- checks ---------------------------------------------------------------------------------------

bool VoucherPrint::runChecks(const PrintButtonDef& button, const Amount& amount) const
{
    // The amount box read once for every check; another box a check names is read on its own.
    const auto amountIn = [&](const QString& box) {
        return box == def_.amount.amountBox ? amount : Amount(text(box), def_.amount.places);
    };
    for (const PrintCheckDef& c : button.checks) {
        QString message;
        switch (c.kind) {
        case PrintCheckDef::Kind::NotEmpty:
            if (text(c.box).isEmpty())
                message = c.message;
            // The capitals stay empty for an amount the form has no places for: say what is
            // wrong with the typed amount rather than asking for one.
            if (!message.isEmpty() && c.box == def_.amount.capitalsBox && !amount.text().isEmpty()
                && !amount.printable())
                message = amount.refusalText();
            break;
        case PrintCheckDef::Kind::PrintableAmount:
            message = amountIn(c.box).refusalText();
            break;
        case PrintCheckDef::Kind::CalendarDate:
            if (!dateOfNumericDate(c.dateBoxes.size() == 3 ? dateIn(c.dateBoxes) : dateInBoxes()))
                message = c.message;
            break;
        }
        if (!message.isEmpty()) {
            refuse(message, c.focus);
            return false;
        }
    }
    return capitalsAgree(amount);
}

// The capitals print as they stand in their box, which some forms let the user type over; a
// voucher whose capitals and figures differ is void. So, on every form with capitals, the
// amount must be printable and the box must hold its capitals.
bool VoucherPrint::capitalsAgree(const Amount& amount) const
{
    const AmountDef& a = def_.amount;
    if (a.capitalsBox.isEmpty())
        return true;
    QString message = amount.refusalText();
    QString focusOn = a.amountBox;
    if (message.isEmpty()) {
        message = amount.capitalsRefusal(text(a.capitalsBox));
        focusOn = a.capitalsBox;
    }
    if (message.isEmpty())
        return true;
    notPrinted(message);
    form_.focus(focusOn);
    return false;
}

NumericDate VoucherPrint::dateInBoxes() const { return dateIn(def_.date.numericBoxes); }

NumericDate VoucherPrint::dateIn(const QStringList& boxes) const
{
    if (boxes.size() != 3)
        return {};
    return {text(boxes[0]), text(boxes[1]), text(boxes[2])};
}

// ---- values and placement -------------------------------------------------------------------------

QString VoucherPrint::fieldCaption(const PrintFieldDef& field) const
{
    if (!field.caption.isEmpty())
        return field.caption;
    // The settings row that moves the field names it as the user knows it.
    for (const QStringList* keys : {&field.xKeys, &field.yKeys})
        for (const QString& k : *keys) {
            const QString caption = def_.settingsRowCaption(k);
            if (!caption.isEmpty())
                return caption;
        }
    // Else the print names it by the caption printed beside it, or its own text.
    return field.kind == PrintFieldDef::Kind::Fixed ? field.text : QString();
}

LayoutValues VoucherPrint::printValues() const
{
    if (!def_.print.readsMillimetreBoxes)
        return form_.layoutValues();
    // The offsets as the millimetre boxes stand, saved or not.
    LayoutValues values = form_.layoutValues();
    for (const LayoutKey* k : def_.layoutFile.boxedOffsets())
        values.setStored(k->key, storedFromMillimetres(text(k->millimetreBox), def_.layoutFile.storesMillimetres));
    return values;
}

// ---- history record -------------------------------------------------------------------------------

HistoryRecord VoucherPrint::historyRecord(const PrintButtonDef& button) const
{
    const HistoryDef& h = def_.history;
    HistoryRecord record;
    record.voucherDate = h.dateBoxes.size() == 3 ? dateIn(h.dateBoxes) : h.dateFromBoxes ? dateInBoxes() : taken_->confirmedDate;
    record.undated = h.undated || button.withoutDate;
    record.voucherType = h.voucherType;
    const auto column = [&record](HistoryRole role) -> QString& {
        switch (role) {
        case HistoryRole::Number: return record.voucherNumber;
        case HistoryRole::Amount: return record.amount;
        case HistoryRole::Purpose: return record.purpose;
        case HistoryRole::PayerName: return record.payerName;
        case HistoryRole::PayerAccount: return record.payerAccount;
        case HistoryRole::PayerBank: return record.payerBank;
        case HistoryRole::PayeeName: return record.payeeName;
        case HistoryRole::PayeeAccount: return record.payeeAccount;
        case HistoryRole::PayeeBank: return record.payeeBank;
        }
        Q_UNREACHABLE();
    };
    const std::pair<HistoryRole, const QString*> boxes[] = {
        {HistoryRole::Number, &h.numberBox},          {HistoryRole::Amount, &h.amountBox},
        {HistoryRole::Purpose, &h.purposeBox},        {HistoryRole::PayerName, &h.payerName},
        {HistoryRole::PayerAccount, &h.payerAccount}, {HistoryRole::PayerBank, &h.payerBank},
        {HistoryRole::PayeeName, &h.payeeName},       {HistoryRole::PayeeAccount, &h.payeeAccount},
        {HistoryRole::PayeeBank, &h.payeeBank}};
    for (const auto& [role, box] : boxes)
        column(role) = text(*box);
    for (const auto& [role, literal] : h.literals)
        column(role) = literal;
    return record;
}

// ---- the print ------------------------------------------------------------------------------------

bool VoucherPrint::print(const PrintButtonDef& button)
{
    // One print at a time: a press while another print waits for its printer does nothing.
    const PrintSession session;
    if (!session.active())
        return false;
    // The form as it stands now is what prints and what is recorded, whatever changes in it
    // while the printer is waited for.
    takeForm();
    const auto forget = qScopeGuard([this] { taken_.reset(); });
    const Amount amount(text(def_.amount.amountBox), def_.amount.places);
    if (!runChecks(button, amount))
        return false;
    QString error;
    PrintDevice* device = Printers::instance().currentForPrint(&error);
    if (!device) {
        notPrinted(error);
        return false;
    }
    // What the printer knows in advance (a chosen queue since gone from the system) stops the
    // print before the record, not after it, and before its page is asked for.
    if (!device->ready(&error)) {
        notPrinted(error);
        return false;
    }
    PlaceOptions options;
    options.withoutDate = button.withoutDate;
    PrintInputs inputs;
    inputs.values = &taken_->values;
    inputs.boxText = [this](const QString& name) { return text(name); };
    inputs.fieldCaption = [this](const PrintFieldDef& f) { return fieldCaption(f); };
    inputs.textCaption = [this](const PrintFieldDef& f) { return form_.boxCaption(f.box); };
    inputs.device = device;
    const bool usesAdjustment = std::any_of(def_.print.copies.begin(), def_.print.copies.end(), [](const PrintCopyDef& c) {
        return c.source == OffsetSource::PrintAdjustment;
    });
    if (usesAdjustment) {
        PrintAdjustmentRecord adjustment;
        if (!readPrintAdjustment(form_.database(), &adjustment, &error)) {
            notPrinted(QStringLiteral("读取打印调节数据失败：%1").arg(error));
            return false;
        }
        inputs.adjustmentX = numericValue(adjustment.horizontal);
        inputs.adjustmentY = numericValue(adjustment.vertical);
    }
    // A button with long-name numbers of its own prints the same layout by them.
    std::optional<PrintLayout> ownRules;
    if (!button.nameRules.empty()) {
        ownRules = def_.print;
        ownRules->nameRules = button.nameRules;
    }
    const std::optional<PlacedPrint> placed = PlaceFields(ownRules ? *ownRules : def_.print, inputs, options, &error);
    if (!placed) {
        notPrinted(error);
        return false;
    }

    const HistoryRecord record = historyRecord(button);
    if (!WriteHistoryRecord(form_.database(), record, &error)) {
        warn(&form_, QStringLiteral("%1\n凭证没有打印。").arg(error), PrintTitle);
        return false;
    }

    const QString& type = def_.history.voucherType;
    const QString document = QStringLiteral("%1 %2").arg(type, record.voucherNumber);
    bool mayHavePrinted = false;
    if (!PrintPlaced(*placed, device, document, &error, &mayHavePrinted)) {
        warn(&form_,
             mayHavePrinted
                 ? QStringLiteral("不能确定%1（号码 %2）是否已经打印出来：%3\n打印记录已经保存，可在打印查询中看到。"
                                  "请先查看打印机和它的打印队列，确认没有打印出来后再重新打印。")
                       .arg(type, shortQuote(record.voucherNumber), error)
                 : QStringLiteral("%1（号码 %2）没有打印出来：%3\n打印记录已经保存，可在打印查询中看到。")
                       .arg(type, shortQuote(record.voucherNumber), error),
             PrintTitle);
        return false;
    }
    if (auto* pdf = dynamic_cast<PdfPrintDevice*>(device))
        lastPrintedFile_ = pdf->lastFile();
    return true;
}

} // namespace wexo
