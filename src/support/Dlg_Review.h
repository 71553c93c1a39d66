#pragma once
// The rating-and-review form: one to five stars, a title, the review text
// with a counter of the characters left, a name and an e-mail address or
// the anonymous choice, and the product's rating summary at the top right.
// Not yet keeps the title and text as drafts and closes; Submit posts the
// review to the maker's server. One form at a time; closing ends it, so the
// next one starts afresh (with the drafts).

#include <QDialog>

#include <array>

class HtmlLabel;
class PaintCanvas;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StarCanvas;

namespace platform {
class HttpClient;
}

class Dlg_Review : public QDialog {
    Q_OBJECT
public:
    // The open review form, else a new one (set up and opened).
    static Dlg_Review* Instance();
    // Whether a review form exists now.
    static bool Exists();

    // The stars clicked (1 to 5), 0 while none is; the star last pointed at
    // while none is clicked.
    int Status_FinalRating = 0;
    int Status_PreSelected_Rating = 0;

    PaintCanvas* Canvas1 = nullptr; // the application icon
    std::array<StarCanvas*, 5> CV_Star{};
    QLineEdit* ED_Title = nullptr;
    QPlainTextEdit* ED_Review = nullptr;
    QPushButton* PB_Cancel = nullptr; // "Not yet"
    QPushButton* PB_Submit = nullptr;
    QCheckBox* CK_Anonymous = nullptr;
    QLineEdit* ED_Name = nullptr;
    QLineEdit* ED_Email = nullptr;
    HtmlLabel* GL_CharCount = nullptr;
    platform::HttpClient* GetRatingData = nullptr;
    QLabel* ST_Rating = nullptr;
    QLabel* ST_RatingCount = nullptr;

    // Handlers.
    void ED_Review_TextChanged();
    void CK_Anonymous_ValueChanged();
    void PB_Cancel_Pressed();
    void PB_Submit_Pressed();
    void CV_Star_MouseEnter(int star);
    void CV_Star_MouseDown(int star);
    void EnableSubmitButton();
    void GetRatingData_ContentReceived(const QString& url, int status, const QByteArray& content);

    // Escape and the window system's close act as Not yet.
    void reject() override;
    void done(int result) override;

private:
    Dlg_Review();
    void Event_Opening();
    void repaintStars();
    // The title and text become the drafts and the settings are written.
    void keepDrafts();
};
