/*
 * Declares one function per interface text, each in a namespace that serves as the module half of
 * the text's qualified name, and a table type that pairs such names with English wording. A caller
 * asks a getter, receives a QString by value, fills in what the text leaves open and shows it;
 * changing that copy leaves later answers alone. No getter takes a number, a value to insert or a
 * context, so choosing the right text and completing it stay with the caller. Several namespaces
 * are opened again further down, and both blocks then form one module.
 */
#pragma once
// The catalogue of named texts: one getter per text, named by module and
// constant, answering the localised text for the qualified name
// ("Module.kConstant") with its English default. Every caller passes the
// empty language code. Placeholders "%1" and "%2" are filled by the caller
// (first occurrence only). Getters keep nothing: ask again on every use, so
// a caption compared later with a fresh result compares equal.

#include <QString>
#include <vector>

namespace kStandardButtons {
// The qualified name here is "kStandardButtons.kNewBtn", with a dot where C++ writes "::". The
// compiler does not tie a function's name to that string, so renaming a getter or moving it to
// another namespace calls for the same change in the catalogue entry. The default argument belongs
// to this declaration; a definition that repeats it does not compile.
QString kNewBtn(const QString& languageCode = QString());
QString kCloseBtn(const QString& languageCode = QString());
QString kDeleteBtn(const QString& languageCode = QString());
QString kAddBtn(const QString& languageCode = QString());
QString kCancelBtn(const QString& languageCode = QString());
QString kOkBtn(const QString& languageCode = QString());
QString kSaveBtn(const QString& languageCode = QString());
QString kReplaceBtn(const QString& languageCode = QString());
QString kSelectBtn(const QString& languageCode = QString());
QString kSelectAsBtn(const QString& languageCode = QString());
// Not the same text as kRestoreFactorySettingsBtn below. The two have separate qualified names, so
// rewording or translating one leaves the other as it was.
QString kFactorySettingsBtn(const QString& languageCode = QString());
QString kStopBtn(const QString& languageCode = QString());
QString kDuplicateBtn(const QString& languageCode = QString());
QString kEditAsBtn(const QString& languageCode = QString());
QString kNotYetBtn(const QString& languageCode = QString());
QString kPauseBtn(const QString& languageCode = QString());
QString kSendBtn(const QString& languageCode = QString());
QString kPreferencesBtn(const QString& languageCode = QString());
QString kHelpBtn(const QString& languageCode = QString());
QString kDownloadBtn(const QString& languageCode = QString());
QString kResumeBtn(const QString& languageCode = QString());
QString kActivateBtn(const QString& languageCode = QString());
QString kDeactivateBtn(const QString& languageCode = QString());
QString kSaveAsBtn(const QString& languageCode = QString());
QString kEditBtn(const QString& languageCode = QString());
QString kWhatsNewBtn(const QString& languageCode = QString());
QString kRestoreFactorySettingsBtn(const QString& languageCode = QString());
QString kSubmitReviewBtn(const QString& languageCode = QString());
} // namespace kStandardButtons

namespace StandardMenus {
// Menu items and buttons have their own texts even for the same action:
// StandardMenus::kFileNewMenu and kStandardButtons::kNewBtn are two entries. A change of wording
// meant for both has to be made twice.
QString kFileMenu(const QString& languageCode = QString());
QString kEditMenu(const QString& languageCode = QString());
QString kFileNewMenu(const QString& languageCode = QString());
QString kFileCloseMenu(const QString& languageCode = QString());
QString kFileQuitMenu(const QString& languageCode = QString());
QString kEditUndoMenu(const QString& languageCode = QString());
QString kEditCutMenu(const QString& languageCode = QString());
QString kEditCopyMenu(const QString& languageCode = QString());
QString kEditPasteMenu(const QString& languageCode = QString());
QString kEditClearMenu(const QString& languageCode = QString());
QString kEditSelectAllMenu(const QString& languageCode = QString());
QString kWindowMenu(const QString& languageCode = QString());
QString kEditPreferencesMenu(const QString& languageCode = QString());
QString kHelpMenu(const QString& languageCode = QString());
QString kHelpAppHelpMenu(const QString& languageCode = QString());
QString kHelpSupportMenu(const QString& languageCode = QString());
QString kHelpHomePageMenu(const QString& languageCode = QString());
QString kAppleAboutMenu(const QString& languageCode = QString());
} // namespace StandardMenus

namespace GenericMenus {
QString kClearRecentMenu(const QString& languageCode = QString());
} // namespace GenericMenus

namespace kisnotequalto {
// The answers are localised, so they suit display and comparison with a caption on screen, not
// storage: a saved condition that held the text itself would stop matching once the language
// changed. Two getters whose translations happen to be equal cannot be told apart by comparing
// texts either.
QString kcontains(const QString& languageCode = QString());
QString kdoesnotcontain(const QString& languageCode = QString());
QString kisequalto(const QString& languageCode = QString());
// Function and namespace share this name, so the call reads kisnotequalto::kisnotequalto() and the
// qualified name is "kisnotequalto.kisnotequalto". After a using-directive for the namespace at
// global scope, the bare name is ambiguous, while kisnotequalto::kcontains() still resolves,
// because a name before "::" is never taken for a function.
QString kisnotequalto(const QString& languageCode = QString());
QString kstartswith(const QString& languageCode = QString());
QString kisgreaterthan(const QString& languageCode = QString());
QString kislessthan(const QString& languageCode = QString());
QString kisgreaterorequalto(const QString& languageCode = QString());
QString kislessorequalto(const QString& languageCode = QString());
QString kendswith(const QString& languageCode = QString());
} // namespace kisnotequalto

namespace GenericErrors {
QString kError_UnableToPostReview(const QString& languageCode = QString());
} // namespace GenericErrors

namespace GenericStrings {
QString kWarning(const QString& languageCode = QString());
QString kError(const QString& languageCode = QString());
QString kUntitled(const QString& languageCode = QString());
// The unit texts do no scaling. A caller that switches from kBytes to kKBytes or kMBytes must
// divide the number itself and keep number and unit in step.
QString kBytes(const QString& languageCode = QString());
QString kKBytes(const QString& languageCode = QString());
QString kMBytes(const QString& languageCode = QString());
QString kDefault(const QString& languageCode = QString());
QString kAll(const QString& languageCode = QString());
QString kPrefPanel_General(const QString& languageCode = QString());
QString kPrefPanel_Network(const QString& languageCode = QString());
QString kProgress(const QString& languageCode = QString());
QString kCaution(const QString& languageCode = QString());
QString kPasswordLabel(const QString& languageCode = QString());
QString kEmailAddress(const QString& languageCode = QString());
QString kPictures(const QString& languageCode = QString());
QString kRetriesLabel(const QString& languageCode = QString());
QString kSelectFolder(const QString& languageCode = QString());
QString kDocuments(const QString& languageCode = QString());
QString kLists(const QString& languageCode = QString());
QString kLicenseAgreement(const QString& languageCode = QString());
QString kAnonymousScoring(const QString& languageCode = QString());
QString kYourName(const QString& languageCode = QString());
QString kWriteReview(const QString& languageCode = QString());
QString kThankYou(const QString& languageCode = QString());
QString kCharactersRemaining(const QString& languageCode = QString());
// No count is passed in, so picking among kReviews, kOneReview and kNoReviews is the caller's
// decision, to be made before the text is fetched.
QString kReviews(const QString& languageCode = QString());
QString kOneReview(const QString& languageCode = QString());
QString kNoReviews(const QString& languageCode = QString());
} // namespace GenericStrings

namespace GenericStatus {
// The kStatus_ prefix does not tell the module: this one is in GenericStatus, while the other
// kStatus_ texts are in kErrors.
QString kStatus_Idle(const QString& languageCode = QString());
} // namespace GenericStatus

namespace Dates {
QString kDate_Seconds(const QString& languageCode = QString());
} // namespace Dates

namespace kCheckForUpdates {
QString kCheckForUpdatesMenu(const QString& languageCode = QString());
QString kFreeUpgradeAvailable(const QString& languageCode = QString());
QString kVersionUpToDate(const QString& languageCode = QString());
QString kCheckingForUpdates(const QString& languageCode = QString());
QString kErrorContactingServer(const QString& languageCode = QString());
QString kErrorCorruptData(const QString& languageCode = QString());
QString kDownloadSuccessful(const QString& languageCode = QString());
QString kStatusDownloadingNewVersion(const QString& languageCode = QString());
// To the catalogue this is a text of its own, unrelated to kDownloadSuccessful. Asking for one
// never brings the other, so a message made of both needs two calls.
QString kDownloadSuccessfulComment(const QString& languageCode = QString());
QString kUpdateTitle(const QString& languageCode = QString());
// The pattern of a base name plus "Comment" does not hold throughout: kVersionUpToDate has this
// "CommentShort" partner and no plain kVersionUpToDateComment.
QString kVersionUpToDateCommentShort(const QString& languageCode = QString());
QString kSoftwareUpdate(const QString& languageCode = QString());
// The lower-case "for" and "at" are part of the constant, unlike the capital in the module name.
// The qualified name is, letter for letter, "kCheckForUpdates.kCheckforUpdatesatLaunchComment".
QString kCheckforUpdatesatLaunchComment(const QString& languageCode = QString());
QString kCheckforUpdatesatLaunch(const QString& languageCode = QString());
QString kCheckNowBtn(const QString& languageCode = QString());
QString kCheckforUpdatesatLaunchMessage(const QString& languageCode = QString());
} // namespace kCheckForUpdates

namespace Multilingua {
QString kDumpMenu(const QString& languageCode = QString());
QString kPauseMenu(const QString& languageCode = QString());
QString kShowDownloadFolderMenu(const QString& languageCode = QString());
QString kDump(const QString& languageCode = QString());
QString kAccount(const QString& languageCode = QString());
// One letter separates this from kDownloadFolder further down. Both exist and have the same
// signature, so a slip between them compiles and merely shows the other text.
QString kDownloadsFolder(const QString& languageCode = QString());
QString kPMap(const QString& languageCode = QString());
QString kPDow(const QString& languageCode = QString());
QString kSkip(const QString& languageCode = QString());
QString kURLLabel(const QString& languageCode = QString());
QString kAuthenticationOptional(const QString& languageCode = QString());
QString kWebSite(const QString& languageCode = QString());
QString kSinglePage(const QString& languageCode = QString());
QString kRateTitle(const QString& languageCode = QString());
QString kKBytesSecond(const QString& languageCode = QString());
QString kTimeTitle(const QString& languageCode = QString());
QString kCurrentTitle(const QString& languageCode = QString());
// Names as general as kStatus, kType, kSize and kName are best called with their namespace. A
// using-directive would bring them all into view, where they can collide with other constants of
// the same name.
QString kStatus(const QString& languageCode = QString());
QString kType(const QString& languageCode = QString());
QString kSize(const QString& languageCode = QString());
QString kStarting(const QString& languageCode = QString());
QString kCancelling(const QString& languageCode = QString());
QString kDownloadFolder(const QString& languageCode = QString());
QString kQueued(const QString& languageCode = QString());
QString kConnected(const QString& languageCode = QString());
QString kWaiting(const QString& languageCode = QString());
QString kProcessing(const QString& languageCode = QString());
// kDone, kSkipped and kCancelled are captions, not states. Code that has to act on an outcome
// needs its own value for it, since these strings differ from language to language.
QString kDone(const QString& languageCode = QString());
QString kSkipped(const QString& languageCode = QString());
QString kCancelled(const QString& languageCode = QString());
QString kExists(const QString& languageCode = QString());
QString kOlder(const QString& languageCode = QString());
QString kTooBig(const QString& languageCode = QString());
QString kTooSmall(const QString& languageCode = QString());
QString kHasMoved(const QString& languageCode = QString());
QString kConnectedToHost(const QString& languageCode = QString());
QString kWaitingForReply(const QString& languageCode = QString());
QString kDepthLevel(const QString& languageCode = QString());
QString kInfinite(const QString& languageCode = QString());
QString kGoDeeperOnly(const QString& languageCode = QString());
QString kExternalLinks(const QString& languageCode = QString());
QString kDoNotAllow(const QString& languageCode = QString());
QString kAllowNoProcess(const QString& languageCode = QString());
QString kAllowProcess(const QString& languageCode = QString());
QString kRelinkdocuments(const QString& languageCode = QString());
QString kRelinkdocumentsOffLine(const QString& languageCode = QString());
QString kOnlydownloadfiles(const QString& languageCode = QString());
QString kIfSize(const QString& languageCode = QString());
QString kBut(const QString& languageCode = QString());
QString kFileHandling(const QString& languageCode = QString());
QString kRebuildDirectoryStructure(const QString& languageCode = QString());
QString kFileAlreadyExists(const QString& languageCode = QString());
QString kAlwaysOverwrite(const QString& languageCode = QString());
QString kOverwriteIfNewer(const QString& languageCode = QString());
QString kRetrieveAndRename(const QString& languageCode = QString());
QString kJustSkipIt(const QString& languageCode = QString());
QString kLogFiles(const QString& languageCode = QString());
QString kLog_HTTPTransactions(const QString& languageCode = QString());
QString kLog_HTMLPagesURLs(const QString& languageCode = QString());
QString kLog_IncomingCookies(const QString& languageCode = QString());
QString kLog_EmailAddresses(const QString& languageCode = QString());
QString kLog_AllContents(const QString& languageCode = QString());
QString kConnection(const QString& languageCode = QString());
QString kSimultaneousConnectionsTitle(const QString& languageCode = QString());
QString kBandwidth(const QString& languageCode = QString());
QString kProtocol(const QString& languageCode = QString());
QString kPortTitle(const QString& languageCode = QString());
QString kNameTitle(const QString& languageCode = QString());
QString kDescription(const QString& languageCode = QString());
QString kCondition(const QString& languageCode = QString());
QString kNone(const QString& languageCode = QString());
QString kMovies(const QString& languageCode = QString());
QString kSounds(const QString& languageCode = QString());
// The kFileType_ texts are localised too, so none of them can serve as a fixed type code in a file
// or a request. The part after the underscore belongs to the constant:
// "Multilingua.kFileType_Video".
QString kFileType_Video(const QString& languageCode = QString());
QString kFileType_Application(const QString& languageCode = QString());
QString kFileType_Image(const QString& languageCode = QString());
QString kFileType_Text(const QString& languageCode = QString());
QString kFileType_Audio(const QString& languageCode = QString());
QString kFileType_Misc(const QString& languageCode = QString());
QString kAuthentication(const QString& languageCode = QString());
QString kUserAccountID(const QString& languageCode = QString());
QString kListName(const QString& languageCode = QString());
QString kName(const QString& languageCode = QString());
QString kUpdatingPreferences(const QString& languageCode = QString());
} // namespace Multilingua

namespace Version {
QString kAppCopyright(const QString& languageCode = QString());
// A catalogue text like its neighbours, looked up as "Version.kLanguageCode". It is not the source
// of the languageCode argument, whose default is a null QString.
QString kLanguageCode(const QString& languageCode = QString());
} // namespace Version

namespace kAlerts {
QString kAlert_Remove(const QString& languageCode = QString());
// The underscore after kAlert is missing here, though its two neighbours have it. The spelling is
// part of the qualified name, so evening it out would change the name that is looked up.
QString kAlertDeleteSelectedItems(const QString& languageCode = QString());
QString kAlert_DroppedFileTooLarge(const QString& languageCode = QString());
} // namespace kAlerts

namespace kErrors {
// This module mixes progress and failure: kStatus_DownloadComplete stands beside
// kError_URLInvalid. That a text comes from kErrors therefore does not show that something went
// wrong.
QString kStatus_DownloadCanceledByUser(const QString& languageCode = QString());
QString kStatus_DownloadComplete(const QString& languageCode = QString());
QString kStatus_ReceivingData(const QString& languageCode = QString());
QString kStatus_DownloadPaused(const QString& languageCode = QString());
QString kError_URLInvalid(const QString& languageCode = QString());
QString kStatus_AddressesFailed(const QString& languageCode = QString());
QString kStatus_SavedIn(const QString& languageCode = QString());
QString kError_NoFileManager(const QString& languageCode = QString());
QString kError_NoFileManagerComment(const QString& languageCode = QString());
QString kError_NotHttps(const QString& languageCode = QString());
} // namespace kErrors

namespace kHelp {
QString kHelpFileMap(const QString& languageCode = QString());
QString kHelp_DownloadFolder(const QString& languageCode = QString());
QString kHelp_Disclosure(const QString& languageCode = QString());
QString kHelp_URLLists(const QString& languageCode = QString());
} // namespace kHelp

namespace GenericLabels {
QString kActivated(const QString& languageCode = QString());
} // namespace GenericLabels

namespace kGenericAlerts {
QString kAlert_ResetPreferencesToFactoryDefault(const QString& languageCode = QString());
// Fetched separately from the text above, so both calls should pass the same language code;
// otherwise the two halves of one message could appear in different languages.
QString kAlert_ResetPreferencesToFactoryDefaultComment(const QString& languageCode = QString());
} // namespace kGenericAlerts

// The update download: the chosen file could not be written.
namespace kCheckForUpdates {
// Reopening the namespace adds to the module above, and the qualified name is
// "kCheckForUpdates.kErrorSavingFile" as if it stood in the first block. Declaring a getter in
// both blocks with its default argument fails to compile, since a default may be given only once
// in a scope.
QString kErrorSavingFile(const QString& languageCode = QString());
} // namespace kCheckForUpdates

// The support windows' own texts.
namespace GenericStrings {
QString kSubject(const QString& languageCode = QString()); // the ticket's subject field
} // namespace GenericStrings

namespace GenericErrors {
QString kError_UnableToSendTicket(const QString& languageCode = QString());
} // namespace GenericErrors

// Damaged preferences, unwritable download folders, the maker's server out
// of reach, the user guide, scaled units.
namespace kStandardButtons {
QString kTryAgainBtn(const QString& languageCode = QString());
} // namespace kStandardButtons

namespace Dates {
// Partner of kDate_Seconds in the first Dates block. Neither takes the number, so the caller
// chooses between the two.
QString kDate_Second(const QString& languageCode = QString());
} // namespace Dates

namespace Multilingua {
// Together with kKBytesSecond in the first Multilingua block this gives two rate units. As with
// the size units, the caller scales the value before choosing the text.
QString kMBytesSecond(const QString& languageCode = QString());
} // namespace Multilingua

namespace kGenericAlerts {
QString kAlert_PreferencesUnreadable(const QString& languageCode = QString());
QString kAlert_PreferencesUnreadableComment(const QString& languageCode = QString());
QString kAlert_PreferencesIncomplete(const QString& languageCode = QString());
QString kAlert_PreferencesIncompleteComment(const QString& languageCode = QString());
// Unlike the two alerts above, neither this text nor kAlert_PreferencesNotKept has a Comment
// partner.
QString kAlert_PreferencesKeptAs(const QString& languageCode = QString());
QString kAlert_PreferencesNotKept(const QString& languageCode = QString());
} // namespace kGenericAlerts

namespace kErrors {
QString kError_DiskFull(const QString& languageCode = QString());
QString kError_FolderReadOnly(const QString& languageCode = QString());
QString kError_FolderUnusable(const QString& languageCode = QString());
QString kError_DumpNotStarted(const QString& languageCode = QString());
QString kError_DumpStopped(const QString& languageCode = QString());
// Of the five errors above, the disk-full and read-only ones have a Comment partner;
// kError_FolderUnusable, kError_DumpNotStarted and kError_DumpStopped have none. Code that shows
// any of the five must cope with a missing second text.
QString kError_DiskFullComment(const QString& languageCode = QString());
QString kError_FolderReadOnlyComment(const QString& languageCode = QString());
} // namespace kErrors

namespace kHelp {
// The module comes from the namespace, not from the prefix: this is "kHelp.kError_GuideNotOpened",
// and looking for it under kErrors finds nothing.
QString kError_GuideNotOpened(const QString& languageCode = QString());
QString kError_GuideNotOpenedComment(const QString& languageCode = QString());
} // namespace kHelp

namespace kServerPages {
QString kWhatsNewNotLoaded(const QString& languageCode = QString());
QString kLicenseNotLoaded(const QString& languageCode = QString());
QString kKnowledgeBaseNotLoaded(const QString& languageCode = QString());
QString kArticleNotLoaded(const QString& languageCode = QString());
QString kServerUnreachable(const QString& languageCode = QString());
QString kServerAnsweredError(const QString& languageCode = QString());
// Close in name to GenericErrors::kError_UnableToPostReview, as kTicketNotSent is to
// GenericErrors::kError_UnableToSendTicket. They are separate entries, so find out which one a
// window asks for before rewording either.
QString kReviewNotSent(const QString& languageCode = QString());
QString kTicketNotSent(const QString& languageCode = QString());
QString kTypedTextKept(const QString& languageCode = QString());
} // namespace kServerPages

namespace NamedTexts {

// One row of the catalogue. Both members are bare pointers: an Entry neither copies nor frees the
// characters, which must outlive every Entry that points to them. String literals meet this, as
// they last for the whole run, whereas a pointer into a temporary QByteArray would dangle.
struct Entry {
    // Module and constant joined by a dot, for example "kErrors.kError_DiskFull".
    const char* qualifiedName;
    // Placeholders are still unfilled here. Filling the first occurrence only differs from
    // QString::arg, which replaces every occurrence of the lowest marker: "%1 of %1" filled with 5
    // becomes "5 of %1", not "5 of 5". The order of filling matters as well: if "%1 in %2" first
    // receives "a%20b" for "%1", the first "%2" is now inside the inserted value.
    const char* englishDefault;
};

// Every named text, in catalogue order.
const std::vector<Entry>& All();

} // namespace NamedTexts
