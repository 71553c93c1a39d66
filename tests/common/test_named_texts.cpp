// The catalogue of named texts: every getter answers its own qualified name
// and exact English default, and asks the localised-text lookup with them.

#include "common/NamedTexts.h"

#include "platform/Localization.h"
#include "testkit/QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <set>

namespace {

// Pairs getters with their dotted names and English defaults in a hand-kept table, then checks
// that table against the getters, against the installed lookup and against the list from
// NamedTexts::All(). The lookup is state shared by the whole program: getters take only a
// language, so a test that wants to watch or change their answers must install a callback first
// and have it removed afterwards. RecordingLookup does both by its lifetime. Tests without one
// expect the plain English defaults, so no callback may outlive the test that set it.
struct CatalogueRow {
    // Scope and function joined by a dot, not by "::". The same spelling is expected as the key
    // handed to the lookup and as the name in NamedTexts::All(), so a typo here fails both of
    // those tests.
    const char* qualifiedName;
    // A plain function pointer does not carry default arguments, so a call through it must pass
    // the language itself; the loops below pass an empty QString. Calls by name, such as
    // kNewBtn(), may leave it out.
    QString (*getter)(const QString&);
    // A UTF-16 literal ending in a zero unit, which is what QString::fromUtf16 needs to find the
    // end without a length.
    const char16_t* englishDefault; // nullptr: checked by its own test
};

// Row order is part of the contract: the table is compared with NamedTexts::All() index by index,
// so a new text must sit at the same position in both. Its size is deduced from the rows, but the
// count of 240 in the completeness test has to be raised by hand. Equal defaults are allowed, as
// with "New" for both a button and a menu; equal names are not.
const CatalogueRow kCatalogue[] = {
    {"kStandardButtons.kNewBtn", &kStandardButtons::kNewBtn, u"New"},
    {"kStandardButtons.kCloseBtn", &kStandardButtons::kCloseBtn, u"Close"},
    {"kStandardButtons.kDeleteBtn", &kStandardButtons::kDeleteBtn, u"Delete"},
    {"kStandardButtons.kAddBtn", &kStandardButtons::kAddBtn, u"Add"},
    {"kStandardButtons.kCancelBtn", &kStandardButtons::kCancelBtn, u"Cancel"},
    {"kStandardButtons.kOkBtn", &kStandardButtons::kOkBtn, u"OK"},
    {"kStandardButtons.kSaveBtn", &kStandardButtons::kSaveBtn, u"Save"},
    {"kStandardButtons.kReplaceBtn", &kStandardButtons::kReplaceBtn, u"Replace"},
    {"kStandardButtons.kSelectBtn", &kStandardButtons::kSelectBtn, u"Select"},
    {"kStandardButtons.kSelectAsBtn", &kStandardButtons::kSelectAsBtn, u"Select..."},
    {"kStandardButtons.kFactorySettingsBtn", &kStandardButtons::kFactorySettingsBtn, u"Factory Settings"},
    {"kStandardButtons.kStopBtn", &kStandardButtons::kStopBtn, u"Stop"},
    {"kStandardButtons.kDuplicateBtn", &kStandardButtons::kDuplicateBtn, u"Duplicate"},
    {"kStandardButtons.kEditAsBtn", &kStandardButtons::kEditAsBtn, u"Edit..."},
    {"kStandardButtons.kNotYetBtn", &kStandardButtons::kNotYetBtn, u"Not yet"},
    {"kStandardButtons.kPauseBtn", &kStandardButtons::kPauseBtn, u"Pause"},
    {"kStandardButtons.kSendBtn", &kStandardButtons::kSendBtn, u"Send"},
    {"kStandardButtons.kPreferencesBtn", &kStandardButtons::kPreferencesBtn, u"Preferences"},
    {"kStandardButtons.kHelpBtn", &kStandardButtons::kHelpBtn, u"Help"},
    {"kStandardButtons.kDownloadBtn", &kStandardButtons::kDownloadBtn, u"Download"},
    {"kStandardButtons.kResumeBtn", &kStandardButtons::kResumeBtn, u"Resume"},
    {"kStandardButtons.kActivateBtn", &kStandardButtons::kActivateBtn, u"Activate"},
    {"kStandardButtons.kDeactivateBtn", &kStandardButtons::kDeactivateBtn, u"Deactivate"},
    {"kStandardButtons.kSaveAsBtn", &kStandardButtons::kSaveAsBtn, u"Save As..."},
    {"kStandardButtons.kEditBtn", &kStandardButtons::kEditBtn, u"Edit"},
    {"kStandardButtons.kWhatsNewBtn", &kStandardButtons::kWhatsNewBtn, u"What's new?"},
    {"kStandardButtons.kRestoreFactorySettingsBtn", &kStandardButtons::kRestoreFactorySettingsBtn,
     u"Restore Factory Settings"},
    {"kStandardButtons.kSubmitReviewBtn", &kStandardButtons::kSubmitReviewBtn, u"Submit Review"},
    {"StandardMenus.kFileMenu", &StandardMenus::kFileMenu, u"File"},
    {"StandardMenus.kEditMenu", &StandardMenus::kEditMenu, u"Edit"},
    {"StandardMenus.kFileNewMenu", &StandardMenus::kFileNewMenu, u"New"},
    {"StandardMenus.kFileCloseMenu", &StandardMenus::kFileCloseMenu, u"Close"},
    {"StandardMenus.kFileQuitMenu", &StandardMenus::kFileQuitMenu, u"Exit"},
    {"StandardMenus.kEditUndoMenu", &StandardMenus::kEditUndoMenu, u"Undo"},
    {"StandardMenus.kEditCutMenu", &StandardMenus::kEditCutMenu, u"Cut"},
    {"StandardMenus.kEditCopyMenu", &StandardMenus::kEditCopyMenu, u"Copy"},
    {"StandardMenus.kEditPasteMenu", &StandardMenus::kEditPasteMenu, u"Paste"},
    {"StandardMenus.kEditClearMenu", &StandardMenus::kEditClearMenu, u"Clear"},
    {"StandardMenus.kEditSelectAllMenu", &StandardMenus::kEditSelectAllMenu, u"Select All"},
    {"StandardMenus.kWindowMenu", &StandardMenus::kWindowMenu, u"Window"},
    {"StandardMenus.kEditPreferencesMenu", &StandardMenus::kEditPreferencesMenu, u"Preferences..."},
    {"StandardMenus.kHelpMenu", &StandardMenus::kHelpMenu, u"Help"},
    {"StandardMenus.kHelpAppHelpMenu", &StandardMenus::kHelpAppHelpMenu, u"%1 Help"},
    {"StandardMenus.kHelpSupportMenu", &StandardMenus::kHelpSupportMenu, u"Contact Support"},
    {"StandardMenus.kHelpHomePageMenu", &StandardMenus::kHelpHomePageMenu, u"%1 Home Page"},
    {"StandardMenus.kAppleAboutMenu", &StandardMenus::kAppleAboutMenu, u"About %1..."},
    {"GenericMenus.kClearRecentMenu", &GenericMenus::kClearRecentMenu, u"Clear Menu"},
    {"kisnotequalto.kcontains", &kisnotequalto::kcontains, u"contains"},
    {"kisnotequalto.kdoesnotcontain", &kisnotequalto::kdoesnotcontain, u"doesn't contain"},
    {"kisnotequalto.kisequalto", &kisnotequalto::kisequalto, u"is equal to"},
    {"kisnotequalto.kisnotequalto", &kisnotequalto::kisnotequalto, u"is not equal to"},
    {"kisnotequalto.kstartswith", &kisnotequalto::kstartswith, u"starts with"},
    {"kisnotequalto.kisgreaterthan", &kisnotequalto::kisgreaterthan, u"is greater than"},
    {"kisnotequalto.kislessthan", &kisnotequalto::kislessthan, u"is smaller than"},
    {"kisnotequalto.kisgreaterorequalto", &kisnotequalto::kisgreaterorequalto, u"is greater or equal to"},
    {"kisnotequalto.kislessorequalto", &kisnotequalto::kislessorequalto, u"is smaller or equal to"},
    {"kisnotequalto.kendswith", &kisnotequalto::kendswith, u"ends with"},
    {"GenericErrors.kError_UnableToPostReview", &GenericErrors::kError_UnableToPostReview,
     u"Unable to post review. Please try again later."},
    {"GenericStrings.kWarning", &GenericStrings::kWarning, u"Warning"},
    {"GenericStrings.kError", &GenericStrings::kError, u"Error"},
    {"GenericStrings.kUntitled", &GenericStrings::kUntitled, u"untitled"},
    {"GenericStrings.kBytes", &GenericStrings::kBytes, u"Bytes"},
    {"GenericStrings.kKBytes", &GenericStrings::kKBytes, u"KB"},
    {"GenericStrings.kMBytes", &GenericStrings::kMBytes, u"MB"},
    {"GenericStrings.kDefault", &GenericStrings::kDefault, u"Default"},
    {"GenericStrings.kAll", &GenericStrings::kAll, u"All"},
    {"GenericStrings.kPrefPanel_General", &GenericStrings::kPrefPanel_General, u"General"},
    {"GenericStrings.kPrefPanel_Network", &GenericStrings::kPrefPanel_Network, u"Network"},
    {"GenericStrings.kProgress", &GenericStrings::kProgress, u"Progress"},
    {"GenericStrings.kCaution", &GenericStrings::kCaution, u"Caution"},
    {"GenericStrings.kPasswordLabel", &GenericStrings::kPasswordLabel, u"Password:"},
    {"GenericStrings.kEmailAddress", &GenericStrings::kEmailAddress, u"E-mail Address"},
    {"GenericStrings.kPictures", &GenericStrings::kPictures, u"Pictures"},
    {"GenericStrings.kRetriesLabel", &GenericStrings::kRetriesLabel, u"Retries:"},
    {"GenericStrings.kSelectFolder", &GenericStrings::kSelectFolder, u"Select a Folder"},
    {"GenericStrings.kDocuments", &GenericStrings::kDocuments, u"Documents"},
    {"GenericStrings.kLists", &GenericStrings::kLists, u"Lists"},
    {"GenericStrings.kLicenseAgreement", &GenericStrings::kLicenseAgreement, u"License Agreement"},
    {"GenericStrings.kAnonymousScoring", &GenericStrings::kAnonymousScoring, u"Anonymous Scoring"},
    {"GenericStrings.kYourName", &GenericStrings::kYourName, u"Name"},
    {"GenericStrings.kWriteReview", &GenericStrings::kWriteReview, u"Write a Review"},
    {"GenericStrings.kThankYou", &GenericStrings::kThankYou, u"Thank You!"},
    {"GenericStrings.kCharactersRemaining", &GenericStrings::kCharactersRemaining, u"%1 characters remaining"},
    {"GenericStrings.kReviews", &GenericStrings::kReviews, u"%1 reviews"},
    {"GenericStrings.kOneReview", &GenericStrings::kOneReview, u"1 review"},
    {"GenericStrings.kNoReviews", &GenericStrings::kNoReviews, u"No Reviews"},
    {"GenericStatus.kStatus_Idle", &GenericStatus::kStatus_Idle, u"Idle..."},
    {"Dates.kDate_Seconds", &Dates::kDate_Seconds, u"Seconds"},
    {"kCheckForUpdates.kCheckForUpdatesMenu", &kCheckForUpdates::kCheckForUpdatesMenu, u"Check for Updates..."},
    {"kCheckForUpdates.kFreeUpgradeAvailable", &kCheckForUpdates::kFreeUpgradeAvailable,
     u"Version %1 is now available. You are using version %2. This is a free upgrade. Would you like to automatically download this update?"},
    {"kCheckForUpdates.kVersionUpToDate", &kCheckForUpdates::kVersionUpToDate,
     u"You are using the latest version of %1."},
    {"kCheckForUpdates.kCheckingForUpdates", &kCheckForUpdates::kCheckingForUpdates, u"Checking for updates..."},
    {"kCheckForUpdates.kErrorContactingServer", &kCheckForUpdates::kErrorContactingServer,
     u"The %1 update server could not be contacted. Please check your Internet connection or try again later."},
    {"kCheckForUpdates.kErrorCorruptData", &kCheckForUpdates::kErrorCorruptData,
     u"Could not retrieve version Data. Corrupt data."},
    {"kCheckForUpdates.kDownloadSuccessful", &kCheckForUpdates::kDownloadSuccessful,
     u"Download successful. Press 'Ok' to quit %1 and complete the update process."},
    {"kCheckForUpdates.kStatusDownloadingNewVersion", &kCheckForUpdates::kStatusDownloadingNewVersion,
     u"Downloading new version..."},
    {"kCheckForUpdates.kDownloadSuccessfulComment", &kCheckForUpdates::kDownloadSuccessfulComment,
     u"To finish the installation, exit the application, double-click on the %1 disk image you just have downloaded and follow the instructions."},
    {"kCheckForUpdates.kUpdateTitle", &kCheckForUpdates::kUpdateTitle, u"%1 Update"},
    {"kCheckForUpdates.kVersionUpToDateCommentShort", &kCheckForUpdates::kVersionUpToDateCommentShort,
     u"There is no update for %1 available at this time. Please try again later."},
    {"kCheckForUpdates.kSoftwareUpdate", &kCheckForUpdates::kSoftwareUpdate, u"Software Update"},
    {"kCheckForUpdates.kCheckforUpdatesatLaunchComment", &kCheckForUpdates::kCheckforUpdatesatLaunchComment,
     u"This helps make sure that you always have the latest version. This check may be turned off in the General preferences."},
    {"kCheckForUpdates.kCheckforUpdatesatLaunch", &kCheckForUpdates::kCheckforUpdatesatLaunch,
     u"Check for updates at launch"},
    {"kCheckForUpdates.kCheckNowBtn", &kCheckForUpdates::kCheckNowBtn, u"Check Now"},
    {"kCheckForUpdates.kCheckforUpdatesatLaunchMessage", &kCheckForUpdates::kCheckforUpdatesatLaunchMessage,
     u"%1 can inform you when new versions are available."},
    {"Multilingua.kDumpMenu", &Multilingua::kDumpMenu, u"Dump"},
    {"Multilingua.kPauseMenu", &Multilingua::kPauseMenu, u"Pause"},
    {"Multilingua.kShowDownloadFolderMenu", &Multilingua::kShowDownloadFolderMenu, u"Show Download Folder"},
    {"Multilingua.kDump", &Multilingua::kDump, u"Dump"},
    {"Multilingua.kAccount", &Multilingua::kAccount, u"Account"},
    {"Multilingua.kDownloadsFolder", &Multilingua::kDownloadsFolder, u"Downloads"},
    {"Multilingua.kPMap", &Multilingua::kPMap, u"Files"},
    {"Multilingua.kPDow", &Multilingua::kPDow, u"Download"},
    {"Multilingua.kSkip", &Multilingua::kSkip, u"Skip"},
    {"Multilingua.kURLLabel", &Multilingua::kURLLabel, u"URL:"},
    {"Multilingua.kAuthenticationOptional", &Multilingua::kAuthenticationOptional, u"Authentication (Optional)"},
    {"Multilingua.kWebSite", &Multilingua::kWebSite, u"Web Site"},
    {"Multilingua.kSinglePage", &Multilingua::kSinglePage, u"This Page"},
    {"Multilingua.kRateTitle", &Multilingua::kRateTitle, u"Rate:"},
    {"Multilingua.kKBytesSecond", &Multilingua::kKBytesSecond, u"KB/s"},
    {"Multilingua.kTimeTitle", &Multilingua::kTimeTitle, u"Time:"},
    {"Multilingua.kCurrentTitle", &Multilingua::kCurrentTitle, u"Current:"},
    {"Multilingua.kStatus", &Multilingua::kStatus, u"Status"},
    {"Multilingua.kType", &Multilingua::kType, u"Type"},
    {"Multilingua.kSize", &Multilingua::kSize, u"Size"},
    {"Multilingua.kStarting", &Multilingua::kStarting, u"Starting..."},
    {"Multilingua.kCancelling", &Multilingua::kCancelling, u"Cancelling..."},
    {"Multilingua.kDownloadFolder", &Multilingua::kDownloadFolder, u"Download Folder"},
    {"Multilingua.kQueued", &Multilingua::kQueued, u"Queued..."},
    {"Multilingua.kConnected", &Multilingua::kConnected, u"connected"},
    {"Multilingua.kWaiting", &Multilingua::kWaiting, u"Waiting..."},
    {"Multilingua.kProcessing", &Multilingua::kProcessing, u"Processing..."},
    {"Multilingua.kDone", &Multilingua::kDone, u"Done"},
    {"Multilingua.kSkipped", &Multilingua::kSkipped, u"Skipped"},
    {"Multilingua.kCancelled", &Multilingua::kCancelled, u"Cancelled"},
    {"Multilingua.kExists", &Multilingua::kExists, u"Exists"},
    {"Multilingua.kOlder", &Multilingua::kOlder, u"Older"},
    {"Multilingua.kTooBig", &Multilingua::kTooBig, u"Too big"},
    {"Multilingua.kTooSmall", &Multilingua::kTooSmall, u"Too small"},
    {"Multilingua.kHasMoved", &Multilingua::kHasMoved, u"Has moved!"},
    {"Multilingua.kConnectedToHost", &Multilingua::kConnectedToHost, u"Connected to host"},
    {"Multilingua.kWaitingForReply", &Multilingua::kWaitingForReply, u"Waiting for Reply..."},
    {"Multilingua.kDepthLevel", &Multilingua::kDepthLevel, u"Depth Level"},
    {"Multilingua.kInfinite", &Multilingua::kInfinite, u"Infinite"},
    {"Multilingua.kGoDeeperOnly", &Multilingua::kGoDeeperOnly, u"Go Deeper Only"},
    {"Multilingua.kExternalLinks", &Multilingua::kExternalLinks, u"External Links"},
    {"Multilingua.kDoNotAllow", &Multilingua::kDoNotAllow, u"Do not allow"},
    {"Multilingua.kAllowNoProcess", &Multilingua::kAllowNoProcess, u"Allow without processing documents"},
    {"Multilingua.kAllowProcess", &Multilingua::kAllowProcess, u"Allow and process documents (if applicable)"},
    {"Multilingua.kRelinkdocuments", &Multilingua::kRelinkdocuments, u"Check and re-link documents"},
    {"Multilingua.kRelinkdocumentsOffLine", &Multilingua::kRelinkdocumentsOffLine,
     u"Re-link documents for Offline browsing"},
    {"Multilingua.kOnlydownloadfiles", &Multilingua::kOnlydownloadfiles, u"Only download files"},
    {"Multilingua.kIfSize", &Multilingua::kIfSize, u"If size"},
    {"Multilingua.kBut", &Multilingua::kBut, u"but"},
    {"Multilingua.kFileHandling", &Multilingua::kFileHandling, u"File Handling"},
    {"Multilingua.kRebuildDirectoryStructure", &Multilingua::kRebuildDirectoryStructure,
     u"Rebuild original web directory structure"},
    {"Multilingua.kFileAlreadyExists", &Multilingua::kFileAlreadyExists, u"If a file already exists"},
    {"Multilingua.kAlwaysOverwrite", &Multilingua::kAlwaysOverwrite, u"always overwrite"},
    {"Multilingua.kOverwriteIfNewer", &Multilingua::kOverwriteIfNewer, u"overwrite if newer"},
    {"Multilingua.kRetrieveAndRename", &Multilingua::kRetrieveAndRename, u"retrieve and rename"},
    {"Multilingua.kJustSkipIt", &Multilingua::kJustSkipIt, u"just skip it"},
    {"Multilingua.kLogFiles", &Multilingua::kLogFiles, u"Log Files"},
    {"Multilingua.kLog_HTTPTransactions", &Multilingua::kLog_HTTPTransactions, u"HTTP transactions"},
    {"Multilingua.kLog_HTMLPagesURLs", &Multilingua::kLog_HTMLPagesURLs, u"HTML pages URLs"},
    {"Multilingua.kLog_IncomingCookies", &Multilingua::kLog_IncomingCookies, u"Incoming cookies"},
    {"Multilingua.kLog_EmailAddresses", &Multilingua::kLog_EmailAddresses, u"E-mail addresses"},
    {"Multilingua.kLog_AllContents", &Multilingua::kLog_AllContents, u"All contents"},
    {"Multilingua.kConnection", &Multilingua::kConnection, u"Connection"},
    {"Multilingua.kSimultaneousConnectionsTitle", &Multilingua::kSimultaneousConnectionsTitle,
     u"Simultaneous Connections:"},
    {"Multilingua.kBandwidth", &Multilingua::kBandwidth, u"Bandwidth"},
    {"Multilingua.kProtocol", &Multilingua::kProtocol, u"Protocol"},
    {"Multilingua.kPortTitle", &Multilingua::kPortTitle, u"Port:"},
    {"Multilingua.kNameTitle", &Multilingua::kNameTitle, u"Name:"},
    {"Multilingua.kDescription", &Multilingua::kDescription, u"Description"},
    {"Multilingua.kCondition", &Multilingua::kCondition, u"Condition"},
    {"Multilingua.kNone", &Multilingua::kNone, u"None"},
    {"Multilingua.kMovies", &Multilingua::kMovies, u"Movies"},
    {"Multilingua.kSounds", &Multilingua::kSounds, u"Sounds"},
    {"Multilingua.kFileType_Video", &Multilingua::kFileType_Video, u"Movies"},
    {"Multilingua.kFileType_Application", &Multilingua::kFileType_Application, u"Binary files"},
    {"Multilingua.kFileType_Image", &Multilingua::kFileType_Image, u"Pictures"},
    {"Multilingua.kFileType_Text", &Multilingua::kFileType_Text, u"Text/HTML"},
    {"Multilingua.kFileType_Audio", &Multilingua::kFileType_Audio, u"Audio files"},
    {"Multilingua.kFileType_Misc", &Multilingua::kFileType_Misc, u"Miscellaneous"},
    {"Multilingua.kAuthentication", &Multilingua::kAuthentication, u"Authentication"},
    {"Multilingua.kUserAccountID", &Multilingua::kUserAccountID, u"User account ID:"},
    {"Multilingua.kListName", &Multilingua::kListName, u"List name"},
    {"Multilingua.kName", &Multilingua::kName, u"Name"},
    {"Multilingua.kUpdatingPreferences", &Multilingua::kUpdatingPreferences, u"Updating Preferences..."},
    // The wording of the notice is the program's own; its form is checked below.
    {"Version.kAppCopyright", &Version::kAppCopyright, nullptr},
    {"Version.kLanguageCode", &Version::kLanguageCode, u"US"},
    {"kAlerts.kAlert_Remove", &kAlerts::kAlert_Remove, u"Do you really want to remove \"%1\"?"},
    {"kAlerts.kAlertDeleteSelectedItems", &kAlerts::kAlertDeleteSelectedItems,
     u"Are you sure you want to remove selected items?"},
    {"kAlerts.kAlert_DroppedFileTooLarge", &kAlerts::kAlert_DroppedFileTooLarge,
     u"The file \"%1\" was not read: dropped files may be at most 10 MB."},
    {"kErrors.kStatus_DownloadCanceledByUser", &kErrors::kStatus_DownloadCanceledByUser, u"Download canceled by user."},
    {"kErrors.kStatus_DownloadComplete", &kErrors::kStatus_DownloadComplete,
     u"Web site download complete. % file(s) dumped!"},
    {"kErrors.kStatus_ReceivingData", &kErrors::kStatus_ReceivingData, u"Receiving"},
    {"kErrors.kStatus_DownloadPaused", &kErrors::kStatus_DownloadPaused, u"Download paused!"},
    {"kErrors.kError_URLInvalid", &kErrors::kError_URLInvalid, u"Your URL address is not valid!"},
    {"kErrors.kStatus_AddressesFailed", &kErrors::kStatus_AddressesFailed, u"%1 address(es) failed."},
    {"kErrors.kStatus_SavedIn", &kErrors::kStatus_SavedIn, u"Saved in %1"},
    {"kErrors.kError_NoFileManager", &kErrors::kError_NoFileManager,
     u"No file manager could be opened to show the folder."},
    {"kErrors.kError_NoFileManagerComment", &kErrors::kError_NoFileManagerComment, u"The files are in %1"},
    {"kErrors.kError_NotHttps", &kErrors::kError_NotHttps, u"this site does not offer HTTPS"},
    {"kHelp.kHelpFileMap", &kHelp::kHelpFileMap,
     u"Select file types to download. Use the 'Ctrl' key for multiple cumulative selections."},
    {"kHelp.kHelp_DownloadFolder", &kHelp::kHelp_DownloadFolder, u"Set downloaded files destination folder."},
    {"kHelp.kHelp_Disclosure", &kHelp::kHelp_Disclosure,
     u"Push disclosure triangle to show up detailed file processing data."},
    {"kHelp.kHelp_URLLists", &kHelp::kHelp_URLLists,
     u"Named lists of start addresses. Add addresses with New or by dropping a text file here; the arrows before a list name move an address to another list. To dump a list, choose its name in a dump window's address box: its ticked addresses are taken."},
    {"GenericLabels.kActivated", &GenericLabels::kActivated, u"Activated"},
    {"kGenericAlerts.kAlert_ResetPreferencesToFactoryDefault", &kGenericAlerts::kAlert_ResetPreferencesToFactoryDefault,
     u"Do you really want to reset the %1 preferences to the factory default settings?"},
    {"kGenericAlerts.kAlert_ResetPreferencesToFactoryDefaultComment",
     &kGenericAlerts::kAlert_ResetPreferencesToFactoryDefaultComment,
     u"If you click on the OK button, all your settings go back to their factory values, and your URL lists, address history, skip rules and proxy password are removed. Click on the Cancel button to keep your current settings."},
    {"kCheckForUpdates.kErrorSavingFile", &kCheckForUpdates::kErrorSavingFile,
     u"The new version could not be saved as \"%1\"."},
    {"GenericStrings.kSubject", &GenericStrings::kSubject, u"Subject"},
    {"GenericErrors.kError_UnableToSendTicket", &GenericErrors::kError_UnableToSendTicket,
     u"Unable to send your message. Please try again later."},
    {"kStandardButtons.kTryAgainBtn", &kStandardButtons::kTryAgainBtn, u"Try Again"},
    {"Dates.kDate_Second", &Dates::kDate_Second, u"Second"},
    {"Multilingua.kMBytesSecond", &Multilingua::kMBytesSecond, u"MB/s"},
    {"kGenericAlerts.kAlert_PreferencesUnreadable", &kGenericAlerts::kAlert_PreferencesUnreadable,
     u"The preferences file could not be read."},
    {"kGenericAlerts.kAlert_PreferencesUnreadableComment", &kGenericAlerts::kAlert_PreferencesUnreadableComment,
     u"The factory settings are used instead."},
    {"kGenericAlerts.kAlert_PreferencesIncomplete", &kGenericAlerts::kAlert_PreferencesIncomplete,
     u"The preferences file is incomplete."},
    {"kGenericAlerts.kAlert_PreferencesIncompleteComment", &kGenericAlerts::kAlert_PreferencesIncompleteComment,
     u"The settings it held are kept; those it lacked are back to their factory settings."},
    {"kGenericAlerts.kAlert_PreferencesKeptAs", &kGenericAlerts::kAlert_PreferencesKeptAs,
     u"The damaged file was kept as \"%1\"."},
    {"kGenericAlerts.kAlert_PreferencesNotKept", &kGenericAlerts::kAlert_PreferencesNotKept,
     u"The damaged file \"%1\" could not be kept aside: no settings are saved over it until the next start."},
    {"kErrors.kError_DiskFull", &kErrors::kError_DiskFull, u"The disk that holds \"%1\" is full."},
    {"kErrors.kError_FolderReadOnly", &kErrors::kError_FolderReadOnly, u"The folder \"%1\" cannot be written to."},
    {"kErrors.kError_FolderUnusable", &kErrors::kError_FolderUnusable,
     u"The download folder \"%1\" cannot be used: %2."},
    {"kErrors.kError_DumpNotStarted", &kErrors::kError_DumpNotStarted, u"The dump was not started."},
    {"kErrors.kError_DumpStopped", &kErrors::kError_DumpStopped,
     u"The dump was stopped; the files saved so far are kept."},
    {"kErrors.kError_DiskFullComment", &kErrors::kError_DiskFullComment,
     u"Free some space on that disk, or choose another download folder in Preferences > Download."},
    {"kErrors.kError_FolderReadOnlyComment", &kErrors::kError_FolderReadOnlyComment,
     u"Make the folder writable, or choose another download folder in Preferences > Download."},
    {"kHelp.kError_GuideNotOpened", &kHelp::kError_GuideNotOpened, u"The user guide could not be opened."},
    {"kHelp.kError_GuideNotOpenedComment", &kHelp::kError_GuideNotOpenedComment,
     u"No program could open \"%1\". A word processor such as LibreOffice Writer opens it."},
    {"kServerPages.kWhatsNewNotLoaded", &kServerPages::kWhatsNewNotLoaded, u"The list of changes could not be loaded."},
    {"kServerPages.kLicenseNotLoaded", &kServerPages::kLicenseNotLoaded, u"The license agreement could not be loaded."},
    {"kServerPages.kKnowledgeBaseNotLoaded", &kServerPages::kKnowledgeBaseNotLoaded,
     u"The knowledge base could not be loaded."},
    {"kServerPages.kArticleNotLoaded", &kServerPages::kArticleNotLoaded, u"The article could not be loaded."},
    {"kServerPages.kServerUnreachable", &kServerPages::kServerUnreachable,
     u"The %1 server could not be reached. Check your connection to the Internet, then try again."},
    {"kServerPages.kServerAnsweredError", &kServerPages::kServerAnsweredError,
     u"The %1 server answered with error %2. Please try again later."},
    {"kServerPages.kReviewNotSent", &kServerPages::kReviewNotSent, u"Your review could not be sent."},
    {"kServerPages.kTicketNotSent", &kServerPages::kTicketNotSent, u"Your message could not be sent."},
    {"kServerPages.kTypedTextKept", &kServerPages::kTypedTextKept, u"What you typed is kept."},
};

// The three arguments of one lookup call, held as QString values so that they can still be read
// after the getter has returned.
struct LookupCall {
    // Checked against the row's dotted name, which shows that a getter asks for its own text and
    // not for a neighbour's.
    QString qualifiedName;
    // The fallback the getter supplied. The recorder hands it straight back, so it should equal
    // the getter's result.
    QString englishDefault;
    // The language given to the getter; empty when the caller passed an empty string.
    QString languageCode;
};

// Records what the getters ask the lookup and answers like the real one.
class RecordingLookup {
public:
    // The callback keeps a raw pointer to this object, so it may be called only while the object
    // is alive and in place. The tests meet that by holding it as a local variable for as long as
    // they call getters.
    RecordingLookup()
    {
        // Takes the place of the lookup used so far; from here on a getter called anywhere in the
        // program reaches this callback.
        platform::InstallLocalizedStringLookup(
            [this](const QString& name, const QString& fallback, const QString& language) {
                // Values are filled in by position, in the field order of LookupCall. All three
                // are QStrings, so swapping two of them, or reordering the fields, would still
                // compile and would put the name where the language belongs.
                calls.push_back({name, fallback, language});
                // Giving back the fallback untouched keeps the getters answering in English while
                // they are being watched, so a test can compare the recorded default with the
                // returned text.
                return fallback;
            });
    }
    // An empty function takes the callback out again, whichever one is installed by then,
    // including one a test has put in after this object. The destructor body runs before the
    // members are destroyed, so the vector still exists until the callback that writes to it is
    // gone.
    ~RecordingLookup() { platform::InstallLocalizedStringLookup({}); }
    // Calls in the order they were made. It grows until a test clears it, and it is public so that
    // tests can do so.
    std::vector<LookupCall> calls;
};

} // namespace

// Runs without installing a lookup, so the answers come from the getters' own defaults. The other
// tests in this suite that install one remove it through RecordingLookup, which keeps this test
// independent of their order.
TEST(NamedTexts, EveryGetterAnswersItsExactEnglishDefault)
{
    // Walks the whole table, so a row added there is covered without touching this test.
    for (const CatalogueRow& row : kCatalogue) {
        // Only Version.kAppCopyright carries a null pointer. It has no literal to compare with,
        // and the test at the end of the suite checks its form instead.
        if (!row.englishDefault)
            continue;
        // The comparison is exact, down to case and punctuation: "Select..." must end in three
        // periods, and a single ellipsis character would fail. EXPECT lets the loop go on, so one
        // run reports every wrong row, and the streamed name tells which row it was, since the
        // line number is the same for them all.
        EXPECT_EQ(row.getter(QString()), QString::fromUtf16(row.englishDefault)) << row.qualifiedName;
    }
}

// Catches a getter that answers correctly but asks under the wrong name. kStandardButtons::kNewBtn
// and StandardMenus::kFileNewMenu both answer "New", so a mix-up of their keys would pass the test
// of the defaults and show only here.
TEST(NamedTexts, EveryGetterAsksTheLookupUnderItsQualifiedName)
{
    // Declared outside the loop so that one recorder serves all rows. Its destructor also runs
    // when an ASSERT below leaves the test early, so the callback is removed on that path too.
    RecordingLookup lookup;
    // No row is skipped: the expected default is taken from the getter's own answer, so the row
    // with a null literal can be checked as well.
    for (const CatalogueRow& row : kCatalogue) {
        // Starts each row with an empty record. Without this the second row would find two calls,
        // and index 0 would still hold the first row's request.
        lookup.calls.clear();
        // Called once and kept, because another call to the getter would add another entry to the
        // record and upset the count.
        const QString text = row.getter(QString());
        // Must be an ASSERT: the lines below read element 0, which does not exist if the getter
        // never asked. Two calls fail as well, so a getter has to ask exactly once per answer.
        ASSERT_EQ(lookup.calls.size(), 1u) << row.qualifiedName;
        // For the first row this means that kStandardButtons::kNewBtn has to ask for
        // "kStandardButtons.kNewBtn", scope included.
        EXPECT_EQ(lookup.calls[0].qualifiedName, QString::fromUtf8(row.qualifiedName));
        // As the recorder returns the fallback, the two are equal only if the getter passes on the
        // lookup's answer unchanged. Whether that text is the right one is settled by the test of
        // the exact defaults.
        EXPECT_EQ(lookup.calls[0].englishDefault, text) << row.qualifiedName;
        // An empty language has to reach the lookup as it is, not replaced by a code such as "US".
        // isEmpty() accepts both a null and an empty QString, so the test does not depend on which
        // of the two arrives.
        EXPECT_TRUE(lookup.calls[0].languageCode.isEmpty()) << row.qualifiedName;
    }
}

// Works in two steps: first the table is checked on its own for repeated names and for its size,
// then it is matched row by row with NamedTexts::All(). Together they tie the table, the list and
// the getters to each other.
TEST(NamedTexts, CatalogueHasEveryTextOnceUnderItsOwnName)
{
    // Holds QString rather than const char* because a set of pointers would order by address and
    // could take two equal names for different ones.
    std::set<QString> names;
    for (const CatalogueRow& row : kCatalogue)
        names.insert(QString::fromUtf8(row.qualifiedName));
    // The set drops repeats, so one name entered twice would give 239 names against 240 rows.
    EXPECT_EQ(names.size(), std::size(kCatalogue));
    // The fixed number notices a text that was taken out of both the table and NamedTexts::All(),
    // which the comparison between those two cannot see. Adding or removing a text means changing
    // it here.
    EXPECT_EQ(std::size(kCatalogue), 240u);

    // Stops the test on a difference in length, because the loop uses the table's index on both
    // sides and would read past the end of a shorter list.
    ASSERT_EQ(NamedTexts::All().size(), std::size(kCatalogue));
    // Matching by position means that one row inserted in only one of the two places, with the
    // lengths still equal, makes the rows after it fail too; the first failure reported is the one
    // to look at.
    for (size_t i = 0; i < std::size(kCatalogue); ++i) {
        // Compares the characters. EXPECT_EQ on two const char* would compare addresses, which may
        // differ for equal text.
        EXPECT_STREQ(NamedTexts::All()[i].qualifiedName, kCatalogue[i].qualifiedName);
        EXPECT_EQ(QString::fromUtf8(NamedTexts::All()[i].englishDefault), kCatalogue[i].getter(QString()));
    }
}

// Shows that the key for a translation is the name and not the English text: two getters share the
// default "New", and only one of them is translated.
TEST(NamedTexts, ATranslationReplacesTheDefaultPerName)
{
    // Needed here for its destructor. The callback installed next takes over from the recorder, so
    // its record stays empty, but leaving the test still clears whatever lookup is in place.
    RecordingLookup lookup;
    // Captures nothing, so unlike the recorder's callback it depends on no object's lifetime.
    platform::InstallLocalizedStringLookup([](const QString& name, const QString& fallback, const QString& language) {
        // Name and language must both match, and the comparison is case-sensitive: "fr" would fall
        // through to the default.
        if (name == QStringLiteral("StandardMenus.kFileNewMenu") && language == QStringLiteral("FR"))
            return QStringLiteral("Nouveau");
        // Requests without a translation get their own fallback back, so a partly translated
        // language shows English for the rest.
        return fallback;
    });
    // The getter asks for "StandardMenus.kFileNewMenu" in "FR", both conditions hold, and the
    // callback's text replaces "New".
    EXPECT_EQ(StandardMenus::kFileNewMenu(QStringLiteral("FR")), QStringLiteral("Nouveau"));
    // Same language and same English default, but the name is "kStandardButtons.kNewBtn", so the
    // first condition fails and the fallback comes back.
    EXPECT_EQ(kStandardButtons::kNewBtn(QStringLiteral("FR")), QStringLiteral("New"));
    // The translated getter again, now without a language: the second condition fails and English
    // returns. It would also fail if the getter held on to the French answer from the earlier
    // call.
    EXPECT_EQ(StandardMenus::kFileNewMenu(), QStringLiteral("New"));
}

// Pins defaults that a well-meant tidying could easily change. Their exact characters matter
// because the catalogue test compares them as well, so a new wording has to be made in the table
// and here together.
TEST(NamedTexts, OddDefaultsStandAsWritten)
{
    // A window title: one line, no line feed after it.
    EXPECT_EQ(GenericStrings::kWriteReview(), QStringLiteral("Write a Review"));
    // Function and scope share one name. That is possible only because the scope is a namespace: a
    // class could not have a static function named like itself.
    EXPECT_EQ(kisnotequalto::kisnotequalto(), QStringLiteral("is not equal to"));
    // Three separate periods are expected; the single ellipsis character would not match.
    EXPECT_TRUE(Multilingua::kCancelling().endsWith(QStringLiteral("...")));
    // The percent sign stands alone between spaces, with no digit after it. QString::arg looks for
    // numbered markers such as %1 and would not fill this one in, so code that inserts the count
    // has to deal with the sign itself.
    EXPECT_TRUE(kErrors::kStatus_DownloadComplete().contains(QStringLiteral(" % ")));
    // The apostrophe is the plain ASCII one, not a typographic quote.
    EXPECT_EQ(kStandardButtons::kWhatsNewBtn(), QStringLiteral("What's new?"));
    // "Web Site" and "This Page" have to stay distinct, so neither getter may answer with the
    // other's text.
    EXPECT_NE(Multilingua::kWebSite(), Multilingua::kSinglePage());
    // Likewise for "Dump" and "Cancelling...".
    EXPECT_NE(Multilingua::kDump(), Multilingua::kCancelling());
    // The language code is itself a catalogue text and goes through the lookup like the rest, so
    // "US" is its answer only as long as no callback replaces it.
    EXPECT_EQ(Version::kLanguageCode(), QStringLiteral("US"));
}

// The getters return their markers unfilled, and putting in the values is left to the code that
// shows the text. A translation can therefore move a marker to another place in the sentence.
TEST(NamedTexts, PlaceholdersAreLeftForTheCaller)
{
    // A local copy that can be changed, because replace() below edits the string in place.
    QString about = StandardMenus::kAppleAboutMenu();
    EXPECT_EQ(about, QStringLiteral("About %1..."));
    // In "About %1..." the marker starts at index 6, after "About " with its space, and is 2
    // characters long. Those two are replaced by the name, and the three periods after them stay.
    // replace() returns the edited string itself, so the result can be compared directly.
    EXPECT_EQ(about.replace(about.indexOf(QStringLiteral("%1")), 2, QStringLiteral("Quarrow")),
              QStringLiteral("About Quarrow..."));
    // The numbers have fixed meanings in the English text: %1 is the version on offer and %2 the
    // one in use. A caller must fill them in that order.
    EXPECT_TRUE(kCheckForUpdates::kFreeUpgradeAvailable().contains(QStringLiteral("%1")));
    // Checked separately so that a failure tells which of the two markers was lost.
    EXPECT_TRUE(kCheckForUpdates::kFreeUpgradeAvailable().contains(QStringLiteral("%2")));
}

// Checks the form of the one text whose wording the table leaves open. The steps go from the line
// structure to the content, since the content checks need to know which line they read.
TEST(NamedTexts, CopyrightNoticeIsTwoLinesJoinedByOneCarriageReturn)
{
    const QString notice = Version::kAppCopyright();
    // Splitting gives one part more than there are carriage returns, and empty parts are kept by
    // default. One return gives 2 parts; a second one at the very end would give 3, the last of
    // them empty.
    const QStringList lines = notice.split(QLatin1Char('\r'));
    // An ASSERT, because lines[0] and lines[1] are read below and would be out of range in a
    // shorter list.
    ASSERT_EQ(lines.size(), 2);
    // The split alone would not notice a carriage return followed by a line feed: that still makes
    // 2 parts, with the line feed at the start of the second.
    EXPECT_FALSE(notice.contains(QLatin1Char('\n')));
    EXPECT_TRUE(lines[0].contains(QChar(0x00A9)));
    // The owner's name belongs on the first line, beside the sign, and is matched with its exact
    // case.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Velmora")));
    // Case is ignored, so "All rights reserved" and "All Rights Reserved" both pass.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("rights reserved"), Qt::CaseInsensitive));
}
