#pragma once
// Scripted answers for folder and save choosers and pop-up menus: while it
// lives it stands in for the desktop's. Every question is recorded; an
// unanswered question gets the cancel answer (empty text, -1).
//
//   FakeChoosers choosers;
//   choosers.folders << "/tmp/site";
//   choosers.popupChoices << 2;

#include "platform/Choosers.h"

#include <QList>
#include <QStringList>

class FakeChoosers : public platform::Choosers {
public:
    FakeChoosers();
    ~FakeChoosers() override;
    FakeChoosers(const FakeChoosers&) = delete;
    FakeChoosers& operator=(const FakeChoosers&) = delete;

    QString ChooseFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
    QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& startFolder,
                           const QString& suggestedName) override;
    int Popup(QWidget* parent, const std::vector<platform::PopupItem>& items, const QPoint& globalPosition) override;

    // Answers, taken first to last.
    QStringList folders;
    QStringList saveFiles;
    QList<int> popupChoices;

    // What was asked.
    struct Question {
        QString title;
        QString startFolder;
        QString suggestedName;
    };
    QList<Question> folderQuestions;
    QList<Question> saveQuestions;
    QList<std::vector<platform::PopupItem>> popups;
};
