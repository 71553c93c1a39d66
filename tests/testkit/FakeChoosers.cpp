/*
 * Installs itself as the platform's choosers and answers from queues. Every call first records its
 * question and then takes the front answer of its own queue, so folder, save and menu answers
 * don't mix.
 */
#include "testkit/FakeChoosers.h"

FakeChoosers::FakeChoosers()
{
    platform::Choosers::Install(this);
}

FakeChoosers::~FakeChoosers()
{
    platform::Choosers::Install(nullptr);
}

QString FakeChoosers::ChooseFolder(QWidget*, const QString& title, const QString& startFolder)
{
    // A folder question has no suggested name, so that field stays empty.
    folderQuestions.append({title, startFolder, {}});
    return folders.isEmpty() ? QString() : folders.takeFirst();
}

QString FakeChoosers::ChooseSaveFile(QWidget*, const QString& title, const QString& startFolder,
                                     const QString& suggestedName)
{
    saveQuestions.append({title, startFolder, suggestedName});
    return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
}

int FakeChoosers::Popup(QWidget*, const std::vector<platform::PopupItem>& items, const QPoint&)
{
    popups.append(items);
    return popupChoices.isEmpty() ? -1 : popupChoices.takeFirst();
}
