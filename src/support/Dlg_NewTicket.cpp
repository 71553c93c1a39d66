/*
 * Runs the ticket form from creation to deletion. The constructor builds the fields, fills the
 * category list and places the buttons; after that, an edit or a new category makes the form
 * decide again whether Send is enabled. Sending copies the fields into one entry and posts it,
 * again and again while no answer comes and the user agrees. An accepted post ends in done, which
 * schedules the deletion; a refused one leaves the form open.
 */
#include "support/Dlg_NewTicket.h"

#include "common/DialogHandlers.h"
#include "common/MessageDialog.h"
#include "common/NamedTexts.h"
#include "common/SystemDescription.h"
#include "platform/HttpClient.h"
#include "support/DialogButtons.h"
#include "support/FieldLook.h"
#include "support/FormPost.h"
#include "support/SendTrouble.h"
#include "support/TicketForm.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace {

// A QPointer turns null by itself when its object is destroyed, so a form that has been deleted is
// never handed out again.
QPointer<Dlg_NewTicket>& instance()
{
    static QPointer<Dlg_NewTicket> form;
    return form;
}

} // namespace

// The parent matters only when a form is made; one that already exists is returned with the parent
// it has.
Dlg_NewTicket* Dlg_NewTicket::Instance(QWidget* parent)
{
    if (!instance())
        instance() = new Dlg_NewTicket(parent);
    return instance();
}

bool Dlg_NewTicket::Exists()
{
    return !instance().isNull();
}

Dlg_NewTicket::Dlg_NewTicket(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(StandardMenus::kHelpSupportMenu());
    resize(532, 605);
    setMinimumSize(500, 600);
    setSizeGripEnabled(true);

    ED_Name = NewTextField(this, "ED_Name", QRect(20, 20, 240, 22), Multilingua::kName());
    ED_Email = NewTextField(this, "ED_Email", QRect(272, 20, 240, 22), GenericStrings::kEmailAddress());

    Popup_Severity = new QComboBox(this);
    Popup_Severity->setObjectName(QStringLiteral("Popup_Severity"));
    Popup_Severity->setGeometry(20, 54, 492, 20);

    ED_Subject = NewTextField(this, "ED_Subject", QRect(20, 86, 492, 22), GenericStrings::kSubject());

    Separator1 = new QFrame(this);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Separator1->setGeometry(20, 124, 492, 4);

    ED_Message = new QTextEdit(this);
    ED_Message->setObjectName(QStringLiteral("ED_Message"));
    ED_Message->setGeometry(20, 143, 492, 402);
    ED_Message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ED_Message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Formatted text may be pasted in, but only its plain text is checked and sent.
    ED_Message->setAcceptRichText(true);
    ED_Message->setTabChangesFocus(true);
    BlackOnWhite(ED_Message);

    PB_Submit = new QPushButton(kStandardButtons::kSendBtn(), this);
    PB_Submit->setGeometry(420, 565, 92, 20);
    PB_Submit->setDefault(true);
    PB_Submit->setEnabled(false);
    connect(PB_Submit, &QPushButton::clicked, this, &Dlg_NewTicket::PB_Submit_Pressed);

    PB_Cancel = new QPushButton(kStandardButtons::kCancelBtn(), this);
    PB_Cancel->setGeometry(319, 565, 92, 20);
    // In a dialog, Qt makes push buttons auto-default, and Cancel would then take over Enter while
    // it has the focus. With this off, Send stays the default button.
    PB_Cancel->setAutoDefault(false);
    connect(PB_Cancel, &QPushButton::clicked, this, &Dlg_NewTicket::PB_Cancel_Pressed);

    TicketSubmit = new platform::HttpClient(this);

    for (QLineEdit* field : {ED_Name, ED_Email, ED_Subject})
        connect(field, &QLineEdit::textChanged, this, &Dlg_NewTicket::EnableSubmitButton);
    connect(ED_Message, &QTextEdit::textChanged, this, &Dlg_NewTicket::EnableSubmitButton);
    // Connected before Popup_Severity_Opening fills the list, so index changes made there already
    // run the check. The fields that the check reads exist by now.
    connect(Popup_Severity, &QComboBox::currentIndexChanged, this, &Dlg_NewTicket::EnableSubmitButton);

    setTabOrder(ED_Name, ED_Email);
    setTabOrder(ED_Email, ED_Subject);
    setTabOrder(ED_Subject, ED_Message);
    setTabOrder(ED_Message, PB_Submit);
    setTabOrder(PB_Submit, PB_Cancel);
    // The category list comes last in the tab order, although it stands above the subject.
    setTabOrder(PB_Cancel, Popup_Severity);

    Popup_Severity_Opening();
    Event_Opening();
}

void Dlg_NewTicket::Popup_Severity_Opening()
{
    // The text is what the user sees; the tag is stored as the item's data, and PB_Submit_Pressed
    // sends that tag.
    for (const TicketCategory& category : TicketCategories())
        Popup_Severity->addItem(category.text, category.tag);
    Popup_Severity->setCurrentIndex(kDefaultTicketCategory);
}

// Replaces the left edges and widths given in the constructor with ones that fit the captions in
// the current language.
void Dlg_NewTicket::Event_Opening()
{
    PlaceButtonPair(this, PB_Cancel, PB_Submit);
}

void Dlg_NewTicket::ShowModal()
{
    // Modal to the window it was opened from, like a sheet.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    // exec runs its own event loop, so the caller waits here while the form's signals are still
    // handled.
    exec();
}

void Dlg_NewTicket::EnableSubmitButton()
{
    PB_Submit->setEnabled(TicketCanBeSent(Popup_Severity->currentIndex(), ED_Name->text(), ED_Email->text(),
                                          ED_Subject->text(), ED_Message->toPlainText()));
}

QString Dlg_NewTicket::GetSystemName() const
{
    return SystemNameFor(GetWindowsVersionName());
}

void Dlg_NewTicket::PB_Submit_Pressed()
{
    // Filled once, so a repeated attempt sends the same values as the first.
    TicketEntry entry;
    entry.name = ED_Name->text();
    entry.email = ED_Email->text();
    entry.system = GetSystemName();
    entry.severity = Popup_Severity->currentData().toString();
    entry.subject = ED_Subject->text();
    entry.message = ED_Message->toPlainText();

    // The outcome is read in two steps: answered says whether a reply came at all, accepted
    // whether the ticket was taken. Only a missing reply leads to another attempt.
    PostOutcome outcome = PostForm(*TicketSubmit, QString::fromLatin1(kTicketPostPath), TicketFormFields(entry));
    while (!outcome.answered) {
        // Nothing reached the help desk: the form stays with all it holds,
        // unless the user has it sent again.
        if (!AskToSendAgain(kServerPages::kTicketNotSent(), this))
            return;
        outcome = PostForm(*TicketSubmit, QString::fromLatin1(kTicketPostPath), TicketFormFields(entry));
    }
    if (!outcome.accepted) {
        // Refused: say so and keep the form, so the message is not lost.
        ShowMessageDialog(MessageDialogKind::Stop, GenericStrings::kError(), GenericErrors::kError_UnableToSendTicket(),
                          QString(), kStandardButtons::kOkBtn(), QString(), QString(), false, false, this, true);
        return;
    }
    done(QDialog::Accepted);
}

void Dlg_NewTicket::PB_Cancel_Pressed()
{
    CloseWindowOf(PB_Cancel);
}

// In Qt, Escape and the window's close button reach this through reject, so the form is deleted
// however the user closes it.
void Dlg_NewTicket::done(int result)
{
    QDialog::done(result);
    // Closing ends this form; the next opening makes a new one.
    deleteLater();
}
