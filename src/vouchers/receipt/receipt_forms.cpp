/*
 * Builds the receipt form as data: its window, its layout file, a drawing of the whole receipt and
 * the rules that connect them by control name. What is typed in the entries is copied to the
 * picture boxes, and these are what the drawing prints. One piece is code that runs with the form:
 * confirming the date calls makeReceiptNumber, which puts the number in a hidden box that the
 * history reads. The receipt has one pair of offsets, which moves the whole drawing.
 */
#include "vouchers/receipt/receipt_forms.h"

#include "platform/clock.h"
#include "voucher/definition_parts.h"
#include "voucher/voucher_form.h"

#include <QDateTime>

namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;

// The entry tab: search and entries at the top, the receipt picture below, buttons at the right.
void controls(FormBuilder& b)
{
    b.heading(QStringLiteral("Label1"), QStringLiteral("收款收据"), 240, 120);
    b.searchStrip({.boxLeft = 2040, .boxTop = 630, .boxWidth = 2235, .boxHeight = 315, .top = 600, .height = 375,
                   .initialsLeft = 4440, .initialsWidth = 1095, .nameLeft = 5640, .resetLeft = 6600,
                   .pick = "Command2", .pickLeft = 7560, .width = 855, .pickCaption = "点此选择", .pickWidth = 1095,
                   .prompt = "请输入交款人名称", .promptName = "Label30", .promptTop = 690});
    b.add("DataGrid1", K::Grid, 120, 1080, 6000, 1935);
    b.add("DTPicker1", K::DatePicker, 6360, 1080, 1455, 315);
    b.add("Command1", K::Button, 7920, 1050, 1095, 375, QStringLiteral("确定日期"));
    b.namedLabel(QStringLiteral("Label2"), QStringLiteral("收款方式"), 6360, 1620);
    b.add("Text4", K::Box, 7440, 1560, 1575, 315, QStringLiteral("支票"));
    b.namedLabel(QStringLiteral("Label3"), QStringLiteral("请输入金额"), 6360, 2100, true);
    b.add("Text8", K::Box, 7440, 2040, 1575, 315);
    b.namedLabel(QStringLiteral("Label4"), QStringLiteral("收款事由"), 6360, 2580);
    b.add("Text19", K::Box, 7440, 2520, 1575, 315);
    b.add("Command9", K::Button, 9060, 2520, 375, 315, QStringLiteral("..."));

    // The receipt as it prints.
    b.namedLabel(QStringLiteral("Label47"), QStringLiteral("收款收据"), 4200, 3240, true).fontSize = 14;
    b.fields({.labelDrop = 45},
             {{.box = "Text33", .left = 4560, .top = 3675, .width = 720, .unit = "年", .caption = "入帐日期",
               .captionLeft = 3720, .unitName = "Label6", .captionName = "Label5"},
              {.box = "Text34", .left = 5520, .top = 3675, .width = 480, .unit = "月", .unitName = "Label7"},
              {.box = "Text35", .left = 6240, .top = 3675, .width = 480, .unit = "日", .unitName = "Label8"}});
    b.namedLabel(QStringLiteral("Label9"), QStringLiteral("交款单位"), 360, 4200);
    b.add("Text3", K::Box, 1440, 4155, 4800, 285);
    b.namedLabel(QStringLiteral("Label10"), QStringLiteral("收款方式"), 6360, 4200);
    b.add("Text21", K::Box, 7320, 4155, 2400, 285, QStringLiteral("支票"));
    b.namedLabel(QStringLiteral("Label11"), QStringLiteral("人民币"), 360, 4680);
    b.namedLabel(QStringLiteral("Label12"), QStringLiteral("(大写)"), 960, 4680);
    b.add("Text28", K::ReadOnlyBox, 1680, 4635, 5400, 285);
    // Holds the amount in figures. It has no entry of its own: receiptForm makes it a side output
    // of the amount, next to the amount in words.
    b.add("Text26", K::Box, 7320, 4635, 2400, 285);
    b.namedLabel(QStringLiteral("Label13"), QStringLiteral("收款事由"), 360, 5160);
    b.add("Text20", K::ReadOnlyBox, 1440, 5115, 8280, 285);

    b.add("Command11", K::Button, 10440, 3600, 1335, 495, QStringLiteral("打印(&Q)"));
    b.add("Command7", K::Button, 10440, 4320, 1335, 495, QStringLiteral("退出(&X)"));
    b.add("Command13", K::Button, 10440, 5040, 1335, 495, QStringLiteral("选择打印机"));

    // The settings tab: one row, 整体.
    b.settingsHeads({.left = 480, .xLeft = 1920, .yLeft = 2760, .top = 600, .names = {"Label20", "Label21", "Label22"}});
    b.editButtons({.editLeft = 4200, .editTop = 900, .saveLeft = 4200, .saveTop = 1620});
    b.settingsNote(480, 2400, QStringLiteral("Label23"));
    // makeReceiptNumber writes hour, minute and second to Text2, Text5 and Text6 and the joined
    // number to Text9. They are hidden because they serve the history and not the picture, but
    // they must exist for it to work.
    b.hiddenBoxes({"Text7", "Text2", "Text5", "Text6", "Text9"});

    // The picture's frame and the rules under its values.
    b.frame(120, 3120, 10200, 5640);
    b.frame(240, 4080, 9960, 5520);
}

// sksj.ini: 整体 (text1, text31) moves the receipt; 22 carried keys are read and written back,
// in the order the save writes them.
LayoutFileDef layoutFile()
{
    LayoutFileDef f;
    f.fileName = QStringLiteral("sksj.ini");
    addOffsetKeys(f, {{1, 57}, {31, 58}});
    // These keys have no settings row and move nothing in the drawing; they are carried so that a
    // save does not lose them. The list is not in ascending order (59 follows 39, 64 follows 80)
    // and must not be sorted, since its order is that of the written file.
    for (int k : {27, 32, 36, 37, 38, 39, 59, 40, 41, 60, 62, 70, 73, 76, 77, 80, 64, 69, 74, 75, 78, 79})
        f.keys.push_back({key(k), LayoutKeyKind::Carried, {}});
    return f;
}

// The sign-off block under the frame: one character at the left, 53 blanks, then the heads of
// the sign-off columns five blanks apart.
QString signOff(const QString& left, const QString& heads)
{
    // The heads are read downwards over the four lines that drawing() makes: 财, 会, 主, 管 form the
    // first column and 记, 帐 the second. The columns line up because every line starts with one
    // character and the same 53 blanks and all four print at one size. The second and third lines
    // have a head in the first column only. Each head must be a single character, as the string is
    // split one by one.
    QString line = left + QString(53, u' ');
    for (qsizetype i = 0; i < heads.size(); ++i)
        line += (i ? QString(5, u' ') : QString()) + heads.at(i);
    return line;
}

// The receipt drawn whole on blank paper, 15000 × 9000 twips, moved by 整体.
PrintLayout drawing()
{
    PrintLayout p;
    setPage(p, 15000, 9000, key(1), key(31));
    // The frame runs from 342 to 9975 across and from 1482 to 3192 down, with the sign-off lines
    // below it from 3306. A rule under a value lies 285 twips below the y of its text, as 1995
    // does under 1710, so a text and its rule must be moved together. The amount in figures starts
    // at 7410, where the rule under the words ends.
    p.fields = {
        fixedText(QStringLiteral("收   款   收   据"), 3876, 741, 14),
        fixedText(QStringLiteral("入帐日期:"), 3534, 1140, 11),
        joinedText(QStringLiteral("{Text33}年{Text34}月{Text35}日"), 4560, 1140, 10),
        line(342, 1482, 9975, 1482),
        line(342, 3192, 9975, 3192),
        line(342, 1482, 342, 3192),
        line(9975, 1482, 9975, 3192),
        fixedText(QStringLiteral("交 款 单 位"), 627, 1710, 12),
        boxText(QStringLiteral("Text3"), 1995, 1710, 12),
        line(1995, 1995, 6270, 1995),
        fixedText(QStringLiteral("收款方式"), 6498, 1710, 12),
        boxText(QStringLiteral("Text21"), 7581, 1710, 12),
        line(7581, 1995, 9690, 1995),
        fixedText(QStringLiteral("人 民 币"), 627, 2166, 12),
        fixedText(QStringLiteral("(大写)"), 1653, 2166, 11),
        boxText(QStringLiteral("Text28"), 2451, 2166, 12),
        line(2451, 2451, 7410, 2451),
        boxText(QStringLiteral("Text26"), 7410, 2166, 12),
        fixedText(QStringLiteral("收 款 事 由"), 627, 2565, 12),
        boxText(QStringLiteral("Text20"), 1995, 2565, 12),
        line(1995, 2850, 9690, 2850),
        fixedText(signOff(QStringLiteral("单"), QStringLiteral("财记出审经")), 456, 3306, 10),
        fixedText(signOff(QStringLiteral("位"), QStringLiteral("会")), 456, 3591, 10),
        fixedText(signOff(QStringLiteral("盖"), QStringLiteral("主")), 456, 3876, 10),
        fixedText(signOff(QStringLiteral("章"), QStringLiteral("管帐纳核办")), 456, 4104, 10),
    };
    return p;
}

// "确定日期" also makes the receipt number: the confirmed year, month and day and the clock's
// hour, minute and second, joined without separators or leading zeros.
void makeReceiptNumber(VoucherForm& form)
{
    // The time is read once, so the hour, minute and second belong to the same moment even if the
    // clock moves on meanwhile.
    const QTime now = clock().now().time();
    form.setText(QStringLiteral("Text2"), QString::number(now.hour()));
    form.setText(QStringLiteral("Text5"), QString::number(now.minute()));
    form.setText(QStringLiteral("Text6"), QString::number(now.second()));
    QString number;
    // The order of the boxes is the order of the parts in the number. A confirmation at 9:05:07
    // ends the number with 957, so its length varies. The date boxes must already be filled when
    // this runs.
    for (const char* box : {"Text33", "Text34", "Text35", "Text2", "Text5", "Text6"})
        number += form.text(QString::fromLatin1(box));
    form.setText(QStringLiteral("Text9"), number);
}

} // namespace

FormDefinition receiptForm()
{
    FormDefinition d = newForm({.name = "sksj", .caption = "收款收据`", .entryTab = "收款收据打印",
                                .settingsTab = "收款收据打印设置", .tabWidth = 12000, .tabHeight = 6600});
    FormBuilder b(d);
    controls(b);
    d.layoutFile = layoutFile();
    // The step between rows is 0 because there is a single row.
    addSettingsColumn(d.settingsRows, {{"整体", "text1", "text31"}}, 480, 1920, 2760, 1020, 0);
    d.print = drawing();

    // No digit rows are given, because this receipt shows the amount in words and as one currency
    // text instead of in digit boxes.
    d.amount.places = ElevenPlaces;
    d.amount.sideOutputs = {{QStringLiteral("Text26"), AmountSideOutput::Format::Currency}};
    d.date.numericBoxes = {"Text33", "Text34", "Text35"};
    // The number is made when the date is confirmed, not when the receipt is printed, so printing
    // again without a new confirmation keeps the same number.
    d.steps = {{FormEvent::DateConfirm, {step::own(makeReceiptNumber)}}};
    d.copies = {{QStringLiteral("Text4"), QStringLiteral("Text21"), {}}, {QStringLiteral("Text19"), QStringLiteral("Text20"), {}}};

    d.search.initialsButton = QStringLiteral("Command8");
    d.search.focusAfterFound = QStringLiteral("Text43");
    d.search.focusAfterInitialsFound = QStringLiteral("Command1");
    d.search.focusAfterNo = QStringLiteral("Command7");
    d.lists.ownGrid.clear();   // a receipt names the paying customer only
    d.lists.fillAtLoad = true;
    d.parties = {{QStringLiteral("Text3"), PartySide::Customer, QStringLiteral("gsmc")}};
    d.partyFillSteps = {step::fill()};
    d.enterChain = {{QStringLiteral("Text43"), QStringLiteral("Command8")}};
    // The customer list and the purpose list go by different tags here, unlike on the payment-in
    // slips, where one tag serves both.
    d.pickLists.customerTag = QStringLiteral("进账单");
    d.pickLists.purposeButton = QStringLiteral("Command9");
    d.pickLists.purposeTag = QStringLiteral("收款收据");
    d.pickLists.printerButton = QStringLiteral("Command13");
    d.editMode.editButton = QStringLiteral("Command10");
    d.editMode.saveButton = QStringLiteral("Command6");
    d.exit = {{QStringLiteral("Command7")}, true};

    // Only the purpose box is named for checking; there is no number to ask for, since the form
    // makes it itself.
    d.printButtons = {{QStringLiteral("Command11"), usualChecks({.purpose = "Text19"})}};
    // Only the paying customer is known: the other party columns stay empty.
    d.history.voucherType = QStringLiteral("收款收据");
    d.history.numberBox = QStringLiteral("Text9");
    d.history.purposeBox = QStringLiteral("Text20");
    d.history.payerName = QStringLiteral("Text3");
    // The amount in figures stands on the capitals' row after them, with no caption of its own.
    d.control(QStringLiteral("Text26"))->messageName = QStringLiteral("人民币(小写)");
    return d;
}

} // namespace wexo
