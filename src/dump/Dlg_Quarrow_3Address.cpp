// The address box and the recent-address history shared by all dump
// windows: the box's rows (history, URL-list names, "Clear Menu"), its text
// handling (cleaning, window title), Return to start, and text drops.

#include "dump/Dlg_Quarrow.h"

#include "common/NamedTexts.h"
#include "dump/DumpEngine.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Runs a method's body and ends a RuntimeFault here: it is logged under the given place if the
// main object exists, and the method then returns normally. What the body changed before the fault
// stays changed, and other exceptions pass through.
template <typename Body>
void guarded(const char* place, Body&& body)
{
    try {
        body();
    } catch (const platform::RuntimeFault& fault) {
        if (HasMain())
            Main().Log_Exception(QString::fromLatin1(place), fault.FaultText());
    }
}

} // namespace

// An address already in the history, compared without regard to case, is neither moved to the
// front nor saved again. The box is focused and refilled in both cases.
void Dlg_Quarrow::URLHistory_Add(const QString& url)
{
    guarded("[Dlg_Quarrow] URLHistory_Add (method)", [&] {
        AppBase& app = Main();
        QStringList& history = app.Url_History;
        bool present = false;
        for (const QString& entry : history)
            if (entry.compare(url, Qt::CaseInsensitive) == 0)
                present = true;
        if (!present) {
            // Newest first; a full history loses its oldest entry.
            if (history.size() >= app.Prefs_HistoryMaximun)
                history.erase(history.begin() + (app.Prefs_HistoryMaximun - 1), history.end());
            history.prepend(url);
            app.Prefs_Save();
            URLHistory_Load();
        }
        CB_URL->setFocus();
        CB_URL->setEditText(m_engine->Status_UserURL);
        CB_URL->lineEdit()->selectAll();
    });
}

void Dlg_Quarrow::URLHistory_Load()
{
    guarded("[Dlg_Quarrow] URLHistory_Load (method)", [this] {
        // Rebuilding the rows must leave the box's text as it is.
        const QString text = CB_URL->currentText();
        // Blocked so that clearing and refilling do not reach CB_URL_TextChanged and retitle the
        // window.
        const QSignalBlocker blocker(CB_URL);
        CB_URL->clear();
        if (HasMain()) {
            const AppBase& app = Main();
            for (const QString& entry : app.Url_History) {
                const QString trimmed = entry.trimmed();
                if (!trimmed.isEmpty())
                    CB_URL->addItem(trimmed);
            }
            const StringTable& lists = app.Prefs_URL_List;
            QString shown;
            bool first = true;
            for (int row = 1; row <= lists.LastRow(); ++row) {
                const QString name = lists.Cell(row, 2);
                // The brackets make the search match whole names: "News" is not taken for a repeat
                // because "Newsletter" was added.
                const QString tag = QLatin1Char('<') + name + QLatin1Char('>');
                if (shown.contains(tag, Qt::CaseInsensitive) || name.trimmed().isEmpty()
                    || lists.Cell(row, 3) != QLatin1String("1"))
                    continue;
                if (first && CB_URL->count() > 0)
                    CB_URL->addItem(QString());
                first = false;
                CB_URL->addItem(name);
                shown += tag;
            }
        }
        if (CB_URL->count() > 0) {
            CB_URL->addItem(QString());
            CB_URL->addItem(GenericMenus::kClearRecentMenu());
        }
        // Adding to an empty box makes its first row current. Deselecting also empties the text,
        // so the saved text goes back afterwards.
        CB_URL->setCurrentIndex(-1);
        CB_URL->setEditText(text);
    });
}

void Dlg_Quarrow::CB_URL_TextChanged()
{
    QString text = CB_URL->currentText();
    for (const QChar c : {QChar(13), QChar(10), QChar(9)}) {
        if (text.contains(c)) {
            text.remove(c);
            // Without the blocker, setting the cleaned text would call this method again from
            // inside itself.
            const QSignalBlocker blocker(CB_URL);
            CB_URL->setEditText(text);
        }
    }
    setWindowTitle(text);
    updateWindowMenuText();
    RefreshMenus();
}

void Dlg_Quarrow::CB_URL_SelectionChanged()
{
    const QString text = CB_URL->currentText();
    if (text.compare(GenericMenus::kClearRecentMenu(), Qt::CaseInsensitive) == 0) {
        AppBase& app = Main();
        app.Url_History.clear();
        app.Prefs_Save();
        URLHistory_Load();
        // URLHistory_Load has just restored the box's text, which is the caption of the chosen
        // row, so it is emptied here.
        CB_URL->setCurrentIndex(-1);
        CB_URL->setEditText(QString());
    } else if (text.isEmpty()) {
        CB_URL->setCurrentIndex(-1);
        CB_URL->setEditText(QString());
    }
}

bool Dlg_Quarrow::CB_URL_KeyDown(const QString& key)
{
    if (!key.isEmpty()) {
        const ushort code = key.at(0).unicode();
        if (code == 3 || code == 13)
            m_engine->Dump_Start();
    }
    return false;
}

void Dlg_Quarrow::DropText(const QString& text)
{
    // Only the first line of a drop is kept: "a", CR LF, "b" gives "a". Without that pair the
    // whole text is used.
    const qsizetype end = text.indexOf(QLatin1String("\r\n"));
    CB_URL->setEditText(end >= 0 ? text.left(end) : text);
}
