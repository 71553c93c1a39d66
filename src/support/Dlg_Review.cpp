/*
 * Runs the review form: a star score, a title, a text with a counter, and a name and address.
 * Opening restores the stored draft and requests the rating summary, which appears when the reply
 * arrives. The stars share a hovered and a chosen score, read whenever their pictures are asked
 * for; a chosen score enables Submit. Cancelling stores the texts and closes. Submitting posts the
 * form, reports the result, then stores and closes too, unless no answer came and the user gives
 * up, which leaves the form open.
 */
#include "support/Dlg_Review.h"

#include "common/MessageDialog.h"
#include "common/NamedTexts.h"
#include "platform/HttpClient.h"
#include "platform/MakerServer.h"
#include "shell/AppBase.h"
#include "shell/HeaderIcon.h"
#include "shell/PaintCanvas.h"
#include "support/CharacterCounter.h"
#include "support/DialogButtons.h"
#include "support/FieldLook.h"
#include "support/FormPost.h"
#include "support/HtmlLabel.h"
#include "support/RatingSummary.h"
#include "support/ReviewForm.h"
#include "support/SendTrouble.h"
#include "support/StarCanvas.h"
#include "support/StarRating.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

constexpr int kRatingRequestTimeOutSeconds = 60;
const QColor kSummaryColour(0x71, 0x79, 0x80);

// Null again once the window has been destroyed, which lets Instance make a new one.
QPointer<Dlg_Review>& instance()
{
    static QPointer<Dlg_Review> window;
    return window;
}

// Example: 10 points become 8.5; the fraction is kept.
QFont smallFont(const QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

// Starts hidden and without text. GetRatingData_ContentReceived fills and shows it, so until a
// reply comes this place stays empty.
QLabel* summaryLabel(QWidget* parent, const QRect& place, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kSummaryColour);
    label->setPalette(palette);
    label->hide();
    return label;
}

} // namespace

Dlg_Review* Dlg_Review::Instance()
{
    if (!instance())
        instance() = new Dlg_Review;
    return instance();
}

bool Dlg_Review::Exists()
{
    return !instance().isNull();
}

// CustomizeWindowHint drops the default window hints and only the title is asked for again, so
// there is no close button. With no parent to delete it, the form depends on deleteLater in done.
Dlg_Review::Dlg_Review() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(GenericStrings::kWriteReview());
    setFixedSize(420, 391);

    Canvas1 = new PaintCanvas(this);
    Canvas1->setGeometry(20, 18, 60, 60);
    // Runs at each repaint and reads the icon afresh; without a main object it passes an empty
    // icon.
    Canvas1->Paint = [this](QPainter& painter) {
        Canvas1_Paint(painter, Canvas1->size(), HasMain() ? Main().Prefs_AppIcon : QIcon());
    };

    // The left edges are 27 apart and a star is 23 wide, so 4 pixels between neighbours belong to
    // neither. Stars are numbered from 1 to 5 but stored at index 0 to 4.
    const int starLefts[] = {101, 128, 155, 182, 209};
    for (int n = 1; n <= 5; ++n) {
        auto* star = new StarCanvas(n, this);
        star->setGeometry(starLefts[n - 1], 21, 23, 23);
        // The lambda reads both status numbers when it is called, so a change to them needs a
        // repaint before it can be seen.
        star->PictureFor
            = [this](int number) { return StarPictureFor(number, Status_FinalRating, Status_PreSelected_Rating); };
        connect(star, &StarCanvas::MouseEnter, this, &Dlg_Review::CV_Star_MouseEnter);
        connect(star, &StarCanvas::MouseDown, this, &Dlg_Review::CV_Star_MouseDown);
        CV_Star[size_t(n - 1)] = star;
    }

    ED_Title = NewTextField(this, "ED_Title", QRect(101, 58, 299, 22), QStringLiteral("Title"));

    ED_Review = new QPlainTextEdit(this);
    ED_Review->setObjectName(QStringLiteral("ED_Review"));
    ED_Review->setGeometry(101, 87, 299, 162);
    ED_Review->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ED_Review->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ED_Review->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ED_Review->setTabChangesFocus(true);
    BlackOnWhite(ED_Review);
    connect(ED_Review, &QPlainTextEdit::textChanged, this, &Dlg_Review::ED_Review_TextChanged);

    PB_Cancel = new QPushButton(kStandardButtons::kNotYetBtn(), this);
    // The left edge of 0 is provisional for both buttons; Event_Opening places them once both
    // captions are set.
    PB_Cancel->setGeometry(0, 339, 100, 20);
    PB_Cancel->setAutoDefault(false);
    connect(PB_Cancel, &QPushButton::clicked, this, &Dlg_Review::PB_Cancel_Pressed);

    PB_Submit = new QPushButton(kStandardButtons::kSubmitReviewBtn(), this);
    PB_Submit->setGeometry(0, 339, 100, 20);
    PB_Submit->setDefault(true);
    PB_Submit->setEnabled(false);
    connect(PB_Submit, &QPushButton::clicked, this, &Dlg_Review::PB_Submit_Pressed);

    CK_Anonymous = new QCheckBox(GenericStrings::kAnonymousScoring(), this);
    CK_Anonymous->setGeometry(10, 363, 390, 20);
    CK_Anonymous->setFont(smallFont(this));
    connect(CK_Anonymous, &QCheckBox::toggled, this, &Dlg_Review::CK_Anonymous_ValueChanged);

    ED_Name = NewTextField(this, "ED_Name", QRect(101, 276, 299, 22), GenericStrings::kYourName());
    ED_Email = NewTextField(this, "ED_Email", QRect(101, 305, 299, 22), GenericStrings::kEmailAddress());

    // The counter fills the gap between the review text and the name field.
    GL_CharCount = new HtmlLabel(this);
    // The review text ends at 249 and the name field begins at 276; the counter takes 252 to 274.
    GL_CharCount->setGeometry(101, 252, 299, 22);

    GetRatingData = new platform::HttpClient(this);
    connect(GetRatingData, &platform::HttpClient::ContentReceived, this, &Dlg_Review::GetRatingData_ContentReceived);

    QFont bold = font();
    bold.setBold(true);
    ST_Rating = summaryLabel(this, QRect(244, 18, 156, 20), bold);
    ST_RatingCount = summaryLabel(this, QRect(244, 36, 156, 16), smallFont(this));

    setTabOrder(ED_Title, ED_Review);
    setTabOrder(ED_Review, PB_Cancel);
    setTabOrder(PB_Cancel, PB_Submit);
    setTabOrder(PB_Submit, CK_Anonymous);
    setTabOrder(CK_Anonymous, ED_Name);
    setTabOrder(ED_Name, ED_Email);

    // Must come last: it fills the fields, updates the counter and sends the request whose reply
    // handler uses the two summary labels.
    Event_Opening();
}

void Dlg_Review::Event_Opening()
{
    PlaceButtonPair(this, PB_Cancel, PB_Submit);

    // Without a main object no text is set and no change signal comes, so the counter would stay
    // blank but for the direct call below.
    if (HasMain()) {
        ED_Title->setText(Main().Review_Title);
        ED_Review->setPlainText(Main().Review_Text);
    }
    // The counter shows from the start, also for an empty draft.
    ED_Review_TextChanged();

    const QString address = platform::MakerServerUrl(QString::fromLatin1(kRatingSummaryPath) + AppBase::ProductSKU())
                                .toString(QUrl::FullyEncoded);
    GetRatingData->Send(QStringLiteral("GET"), address, kRatingRequestTimeOutSeconds);
}

void Dlg_Review::ED_Review_TextChanged()
{
    GL_CharCount->SetText(CharacterCounterMarkup(ED_Review->toPlainText(), GenericStrings::kCharactersRemaining()));
}

// The name and address stay in their disabled fields, so unticking the box brings them back.
// PB_Submit_Pressed passes them on together with the anonymous flag.
void Dlg_Review::CK_Anonymous_ValueChanged()
{
    const bool anonymous = CK_Anonymous->isChecked();
    ED_Name->setEnabled(!anonymous);
    ED_Email->setEnabled(!anonymous);
    if (!anonymous)
        ED_Name->setFocus();
}

void Dlg_Review::PB_Cancel_Pressed()
{
    keepDrafts();
    done(QDialog::Rejected);
}

// Only the title and the text are drafts. The score, name and address are lost with the form.
void Dlg_Review::keepDrafts()
{
    if (!HasMain())
        return;
    AppBase& app = Main();
    app.Review_Title = ED_Title->text();
    app.Review_Text = ED_Review->toPlainText();
    app.Prefs_Save();
}

// Qt calls reject on Escape, and sending it to the cancel handler keeps the drafts in that case
// too. The handler ends in done, not in reject, so the two don't call each other forever.
void Dlg_Review::reject()
{
    PB_Cancel_Pressed();
}

// deleteLater waits for the event loop, so a handler that has called done can still return through
// this object.
void Dlg_Review::done(int result)
{
    QDialog::done(result);
    // Closing ends this form; the next opening makes a new one.
    deleteLater();
}

void Dlg_Review::PB_Submit_Pressed()
{
    ReviewEntry entry;
    entry.score = Status_FinalRating;
    entry.title = ED_Title->text();
    entry.review = ED_Review->toPlainText();
    entry.language = Version::kLanguageCode();
    entry.name = ED_Name->text();
    entry.email = ED_Email->text();
    entry.anonymous = CK_Anonymous->isChecked();

    // Kept apart from GetRatingData, whose ContentReceived signal is tied to the summary labels;
    // the reply to a post must not end up there.
    platform::HttpClient client;
    PostOutcome outcome = PostForm(client, QString::fromLatin1(kReviewPostPath), ReviewFormFields(entry));
    while (!outcome.answered) {
        // Nothing sent: the form stays as it is and nothing is stored, unless
        // the user has it sent again.
        if (!AskToSendAgain(kServerPages::kReviewNotSent(), this))
            return;
        outcome = PostForm(client, QString::fromLatin1(kReviewPostPath), ReviewFormFields(entry));
    }

    if (outcome.accepted) {
        // Set before keepDrafts runs, so the flag is already in place when that calls Prefs_Save.
        if (HasMain())
            Main().Reviewed = true;
        ShowMessageDialog(MessageDialogKind::Note, GenericStrings::kThankYou(),
                          StarsText(entry.score) + QStringLiteral(" - ") + entry.title, entry.review,
                          kStandardButtons::kOkBtn(), QString(), QString(), false, false, this, false);
    } else {
        ShowMessageDialog(MessageDialogKind::Stop, GenericStrings::kError(), GenericErrors::kError_UnableToPostReview(),
                          QString(), kStandardButtons::kOkBtn(), QString(), QString(), false, false, this, true);
    }
    // The texts just sent are the drafts the next form shows.
    keepDrafts();
    // A refusal closes the form as well. The next form shows the texts again, but the stars have
    // to be chosen anew.
    done(outcome.accepted ? QDialog::Accepted : QDialog::Rejected);
}

// Hovering counts only until a star is clicked: with 4 chosen, moving over star 2 changes neither
// number.
void Dlg_Review::CV_Star_MouseEnter(int star)
{
    if (Status_FinalRating != 0)
        return;
    Status_PreSelected_Rating = star;
    repaintStars();
}

// A later click replaces the score, so clicking 5 and then 3 leaves 3.
void Dlg_Review::CV_Star_MouseDown(int star)
{
    Status_FinalRating = star;
    EnableSubmitButton();
    repaintStars();
}

// A score of 0 means that none is chosen yet. The title and text are not looked at, so they may be
// empty.
void Dlg_Review::EnableSubmitButton()
{
    PB_Submit->setEnabled(Status_FinalRating > 0);
}

// The pictures depend on numbers that all stars share, so the whole row is repainted and not just
// the star under the mouse.
void Dlg_Review::repaintStars()
{
    for (StarCanvas* star : CV_Star)
        star->update();
}

// The first two arguments are left unused; both texts come from the content alone.
void Dlg_Review::GetRatingData_ContentReceived(const QString&, int, const QByteArray& content)
{
    const RatingSummaryTexts texts = RatingSummaryFor(content);
    ST_Rating->setText(texts.rating);
    ST_RatingCount->setText(texts.count);
    ST_Rating->show();
    ST_RatingCount->show();
}
