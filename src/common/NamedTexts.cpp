#include "common/NamedTexts.h"

#include "platform/Localization.h"

namespace {

QString lookup(const char* qualifiedName, const char* englishDefault, const QString& languageCode)
{
    return platform::SystemGetLocalizedString(QString::fromUtf8(qualifiedName), QString::fromUtf8(englishDefault),
                                              languageCode);
}

} // namespace

namespace NamedTexts {

const std::vector<Entry>& All()
{
    static const std::vector<Entry> entries = {
        {"kStandardButtons.kNewBtn", "New"},
        {"kStandardButtons.kCloseBtn", "Close"},
        {"kStandardButtons.kDeleteBtn", "Delete"},
        {"kStandardButtons.kAddBtn", "Add"},
        {"kStandardButtons.kCancelBtn", "Cancel"},
        {"kStandardButtons.kOkBtn", "OK"},
        {"kStandardButtons.kSaveBtn", "Save"},
        {"kStandardButtons.kReplaceBtn", "Replace"},
        {"kStandardButtons.kSelectBtn", "Select"},
        {"kStandardButtons.kSelectAsBtn", "Select..."},
        {"kStandardButtons.kFactorySettingsBtn", "Factory Settings"},
        {"kStandardButtons.kStopBtn", "Stop"},
        {"kStandardButtons.kDuplicateBtn", "Duplicate"},
        {"kStandardButtons.kEditAsBtn", "Edit..."},
        {"kStandardButtons.kNotYetBtn", "Not yet"},
        {"kStandardButtons.kPauseBtn", "Pause"},
        {"kStandardButtons.kSendBtn", "Send"},
        {"kStandardButtons.kPreferencesBtn", "Preferences"},
        {"kStandardButtons.kHelpBtn", "Help"},
        {"kStandardButtons.kDownloadBtn", "Download"},
        {"kStandardButtons.kResumeBtn", "Resume"},
        {"kStandardButtons.kActivateBtn", "Activate"},
        {"kStandardButtons.kDeactivateBtn", "Deactivate"},
        {"kStandardButtons.kSaveAsBtn", "Save As..."},
        {"kStandardButtons.kEditBtn", "Edit"},
        {"kStandardButtons.kWhatsNewBtn", "What's new?"},
        {"kStandardButtons.kRestoreFactorySettingsBtn", "Restore Factory Settings"},
        {"kStandardButtons.kSubmitReviewBtn", "Submit Review"},
        {"StandardMenus.kFileMenu", "File"},
        {"StandardMenus.kEditMenu", "Edit"},
        {"StandardMenus.kFileNewMenu", "New"},
        {"StandardMenus.kFileCloseMenu", "Close"},
        {"StandardMenus.kFileQuitMenu", "Exit"},
        {"StandardMenus.kEditUndoMenu", "Undo"},
        {"StandardMenus.kEditCutMenu", "Cut"},
        {"StandardMenus.kEditCopyMenu", "Copy"},
        {"StandardMenus.kEditPasteMenu", "Paste"},
        {"StandardMenus.kEditClearMenu", "Clear"},
        {"StandardMenus.kEditSelectAllMenu", "Select All"},
        {"StandardMenus.kWindowMenu", "Window"},
        {"StandardMenus.kEditPreferencesMenu", "Preferences..."},
        {"StandardMenus.kHelpMenu", "Help"},
        {"StandardMenus.kHelpAppHelpMenu", "%1 Help"},
        {"StandardMenus.kHelpSupportMenu", "Contact Support"},
        {"StandardMenus.kHelpHomePageMenu", "%1 Home Page"},
        {"StandardMenus.kAppleAboutMenu", "About %1..."},
        {"GenericMenus.kClearRecentMenu", "Clear Menu"},
        {"kisnotequalto.kcontains", "contains"},
        {"kisnotequalto.kdoesnotcontain", "doesn't contain"},
        {"kisnotequalto.kisequalto", "is equal to"},
        {"kisnotequalto.kisnotequalto", "is not equal to"},
        {"kisnotequalto.kstartswith", "starts with"},
        {"kisnotequalto.kisgreaterthan", "is greater than"},
        {"kisnotequalto.kislessthan", "is smaller than"},
        {"kisnotequalto.kisgreaterorequalto", "is greater or equal to"},
        {"kisnotequalto.kislessorequalto", "is smaller or equal to"},
        {"kisnotequalto.kendswith", "ends with"},
        {"GenericErrors.kError_UnableToPostReview", "Unable to post review. Please try again later."},
        {"GenericStrings.kWarning", "Warning"},
        {"GenericStrings.kError", "Error"},
        {"GenericStrings.kUntitled", "untitled"},
        {"GenericStrings.kBytes", "Bytes"},
        {"GenericStrings.kKBytes", "KB"},
        {"GenericStrings.kMBytes", "MB"},
        {"GenericStrings.kDefault", "Default"},
        {"GenericStrings.kAll", "All"},
        {"GenericStrings.kPrefPanel_General", "General"},
        {"GenericStrings.kPrefPanel_Network", "Network"},
        {"GenericStrings.kProgress", "Progress"},
        {"GenericStrings.kCaution", "Caution"},
        {"GenericStrings.kPasswordLabel", "Password:"},
        {"GenericStrings.kEmailAddress", "E-mail Address"},
        {"GenericStrings.kPictures", "Pictures"},
        {"GenericStrings.kRetriesLabel", "Retries:"},
        {"GenericStrings.kSelectFolder", "Select a Folder"},
        {"GenericStrings.kDocuments", "Documents"},
        {"GenericStrings.kLists", "Lists"},
        {"GenericStrings.kLicenseAgreement", "License Agreement"},
        {"GenericStrings.kAnonymousScoring", "Anonymous Scoring"},
        {"GenericStrings.kYourName", "Name"},
        {"GenericStrings.kWriteReview", "Write a Review\n"},
        {"GenericStrings.kThankYou", "Thank You!"},
        {"GenericStrings.kCharactersRemaining", "%1 characters remaining"},
        {"GenericStrings.kReviews", "%1 reviews"},
        {"GenericStrings.kOneReview", "1 review"},
        {"GenericStrings.kNoReviews", "No Reviews"},
        {"GenericStatus.kStatus_Idle", "Idle..."},
        {"Dates.kDate_Seconds", "Seconds"},
        {"kCheckForUpdates.kCheckForUpdatesMenu", "Check for Updates..."},
        {"kCheckForUpdates.kFreeUpgradeAvailable", "Version %1 is now available. You are using version %2. This is a free upgrade. Would you like to automatically download this update?"},
        {"kCheckForUpdates.kVersionUpToDate", "You are using the latest version of %1."},
        {"kCheckForUpdates.kCheckingForUpdates", "Checking for updates..."},
        {"kCheckForUpdates.kErrorContactingServer", "The %1 update server could not be contacted. Please check your Internet connection or try again later."},
        {"kCheckForUpdates.kErrorCorruptData", "Could not retrieve version Data. Corrupt data."},
        {"kCheckForUpdates.kDownloadSuccessful", "Download successful. Press 'Ok' to quit %1 and complete the update process."},
        {"kCheckForUpdates.kStatusDownloadingNewVersion", "Downloading new version..."},
        {"kCheckForUpdates.kDownloadSuccessfulComment", "To finish the installation, exit the application, double-click on the %1 disk image you just have downloaded and follow the instructions."},
        {"kCheckForUpdates.kUpdateTitle", "%1 Update"},
        {"kCheckForUpdates.kVersionUpToDateCommentShort", "There is no update for %1 available at this time. Please try again later."},
        {"kCheckForUpdates.kSoftwareUpdate", "Software Update"},
        {"kCheckForUpdates.kCheckforUpdatesatLaunchComment", "This helps make sure that you always have the latest version. This check may be turned off in the General preferences."},
        {"kCheckForUpdates.kCheckforUpdatesatLaunch", "Check for updates at launch"},
        {"kCheckForUpdates.kCheckNowBtn", "Check Now"},
        {"kCheckForUpdates.kCheckforUpdatesatLaunchMessage", "%1 can inform you when new versions are available."},
        {"Multilingua.kDumpMenu", "Dump"},
        {"Multilingua.kPauseMenu", "Pause"},
        {"Multilingua.kShowDownloadFolderMenu", "Show Download Folder"},
        {"Multilingua.kDump", "Dump"},
        {"Multilingua.kAccount", "Account"},
        {"Multilingua.kDownloadsFolder", "Downloads"},
        {"Multilingua.kPMap", "Files"},
        {"Multilingua.kPDow", "Download"},
        {"Multilingua.kSkip", "Skip"},
        {"Multilingua.kURLLabel", "URL:"},
        {"Multilingua.kAuthenticationOptional", "Authentication (Optional)"},
        {"Multilingua.kWebSite", "Web Site"},
        {"Multilingua.kSinglePage", "This Page"},
        {"Multilingua.kRateTitle", "Rate:"},
        {"Multilingua.kKBytesSecond", "KB/s"},
        {"Multilingua.kTimeTitle", "Time:"},
        {"Multilingua.kCurrentTitle", "Current:"},
        {"Multilingua.kStatus", "Status"},
        {"Multilingua.kType", "Type"},
        {"Multilingua.kSize", "Size"},
        {"Multilingua.kStarting", "Starting..."},
        {"Multilingua.kCancelling", "Cancelling..."},
        {"Multilingua.kDownloadFolder", "Download Folder"},
        {"Multilingua.kQueued", "Queued..."},
        {"Multilingua.kConnected", "connected"},
        {"Multilingua.kWaiting", "Waiting..."},
        {"Multilingua.kProcessing", "Processing..."},
        {"Multilingua.kDone", "Done"},
        {"Multilingua.kSkipped", "Skipped"},
        {"Multilingua.kCancelled", "Cancelled"},
        {"Multilingua.kExists", "Exists"},
        {"Multilingua.kOlder", "Older"},
        {"Multilingua.kTooBig", "Too big"},
        {"Multilingua.kTooSmall", "Too small"},
        {"Multilingua.kHasMoved", "Has moved!"},
        {"Multilingua.kConnectedToHost", "Connected to host"},
        {"Multilingua.kWaitingForReply", "Waiting for Reply..."},
        {"Multilingua.kDepthLevel", "Depth Level"},
        {"Multilingua.kInfinite", "Infinite"},
        {"Multilingua.kGoDeeperOnly", "Go Deeper Only"},
        {"Multilingua.kExternalLinks", "External Links"},
        {"Multilingua.kDoNotAllow", "Do not allow"},
        {"Multilingua.kAllowNoProcess", "Allow without processing documents"},
        {"Multilingua.kAllowProcess", "Allow and process documents (if applicable)"},
        {"Multilingua.kRelinkdocuments", "Check and re-link documents"},
        {"Multilingua.kRelinkdocumentsOffLine", "Re-link documents for Offline browsing"},
        {"Multilingua.kOnlydownloadfiles", "Only download files"},
        {"Multilingua.kIfSize", "If size"},
        {"Multilingua.kBut", "but"},
        {"Multilingua.kFileHandling", "File Handling"},
        {"Multilingua.kRebuildDirectoryStructure", "Rebuild original web directory structure"},
        {"Multilingua.kFileAlreadyExists", "If a file already exists"},
        {"Multilingua.kAlwaysOverwrite", "always overwrite"},
        {"Multilingua.kOverwriteIfNewer", "overwrite if newer"},
        {"Multilingua.kRetrieveAndRename", "retrieve and rename"},
        {"Multilingua.kJustSkipIt", "just skip it"},
        {"Multilingua.kLogFiles", "Log Files"},
        {"Multilingua.kLog_HTTPTransactions", "HTTP transactions"},
        {"Multilingua.kLog_HTMLPagesURLs", "HTML pages URLs"},
        {"Multilingua.kLog_IncomingCookies", "Incoming cookies"},
        {"Multilingua.kLog_EmailAddresses", "E-mail addresses"},
        {"Multilingua.kLog_AllContents", "All contents"},
        {"Multilingua.kConnection", "Connection"},
        {"Multilingua.kSimultaneousConnectionsTitle", "Simultaneous Connections:"},
        {"Multilingua.kBandwidth", "Bandwidth"},
        {"Multilingua.kProtocol", "Protocol"},
        {"Multilingua.kPortTitle", "Port:"},
        {"Multilingua.kNameTitle", "Name:"},
        {"Multilingua.kDescription", "Description"},
        {"Multilingua.kCondition", "Condition"},
        {"Multilingua.kNone", "None"},
        {"Multilingua.kMovies", "Movies"},
        {"Multilingua.kSounds", "Sounds"},
        {"Multilingua.kFileType_Video", "Movies"},
        {"Multilingua.kFileType_Application", "Binary files"},
        {"Multilingua.kFileType_Image", "Pictures"},
        {"Multilingua.kFileType_Text", "Text/HTML"},
        {"Multilingua.kFileType_Audio", "Audio files"},
        {"Multilingua.kFileType_Misc", "Miscellaneous"},
        {"Multilingua.kAuthentication", "Authentication"},
        {"Multilingua.kUserAccountID", "User account ID:"},
        {"Multilingua.kListName", "List name"},
        {"Multilingua.kName", "Name"},
        {"Multilingua.kUpdatingPreferences", "Updating Preferences..."},
        {"Version.kAppCopyright", "Copyright © 2008-2026 Velmora\rAll rights reserved."},
        {"Version.kLanguageCode", "US"},
        {"kAlerts.kAlert_Remove", "Do you really want to remove \"%1\"?"},
        {"kAlerts.kAlertDeleteSelectedItems", "Are you sure you want to remove selected items?"},
        {"kAlerts.kAlert_DroppedFileTooLarge", "The file \"%1\" was not read: dropped files may be at most 10 MB."},
        {"kErrors.kStatus_DownloadCanceledByUser", "Download canceled by user."},
        {"kErrors.kStatus_DownloadComplete", "Web site download complete. % file(s) dumped!"},
        {"kErrors.kStatus_ReceivingData", "Receiving"},
        {"kErrors.kStatus_DownloadPaused", "Download paused!"},
        {"kErrors.kError_URLInvalid", "Your URL address is not valid!"},
        {"kErrors.kStatus_AddressesFailed", "%1 address(es) failed."},
        {"kErrors.kStatus_SavedIn", "Saved in %1"},
        {"kErrors.kError_NoFileManager", "No file manager could be opened to show the folder."},
        {"kErrors.kError_NoFileManagerComment", "The files are in %1"},
        {"kHelp.kHelpFileMap", "Select file types to download. Use 'Command' key for multiple cumulative selections."},
        {"kHelp.kHelp_DownloadFolder", "Set downloaded files destination folder."},
        {"kHelp.kHelp_Disclosure", "Push disclosure triangle to show up detailed file processing data."},
        {"kHelp.kHelp_URLLists", "Named lists of start addresses. Add addresses with New or by dropping a text file here; the arrows before a list name move an address to another list. To dump a list, choose its name in a dump window's address box: its ticked addresses are taken."},
        {"GenericLabels.kActivated", "Activated"},
        {"kGenericAlerts.kAlert_ResetPreferencesToFactoryDefault", "Do you really want to reset the %1 preferences to the factory default settings?"},
        {"kGenericAlerts.kAlert_ResetPreferencesToFactoryDefaultComment", "If you click on the OK button, all your settings will be reseted to default values. Click on the Cancel button to maintain your current settings."},
        {"kCheckForUpdates.kErrorSavingFile", "The new version could not be saved as \"%1\"."},
        // The support windows' own texts.
        {"GenericStrings.kSubject", "Subject"},
        {"GenericErrors.kError_UnableToSendTicket", "Unable to send your message. Please try again later."},
    };
    return entries;
}

} // namespace NamedTexts

namespace kStandardButtons {
QString kNewBtn(const QString& languageCode) { return lookup("kStandardButtons.kNewBtn", "New", languageCode); }
QString kCloseBtn(const QString& languageCode) { return lookup("kStandardButtons.kCloseBtn", "Close", languageCode); }
QString kDeleteBtn(const QString& languageCode) { return lookup("kStandardButtons.kDeleteBtn", "Delete", languageCode); }
QString kAddBtn(const QString& languageCode) { return lookup("kStandardButtons.kAddBtn", "Add", languageCode); }
QString kCancelBtn(const QString& languageCode) { return lookup("kStandardButtons.kCancelBtn", "Cancel", languageCode); }
QString kOkBtn(const QString& languageCode) { return lookup("kStandardButtons.kOkBtn", "OK", languageCode); }
QString kSaveBtn(const QString& languageCode) { return lookup("kStandardButtons.kSaveBtn", "Save", languageCode); }
QString kReplaceBtn(const QString& languageCode) { return lookup("kStandardButtons.kReplaceBtn", "Replace", languageCode); }
QString kSelectBtn(const QString& languageCode) { return lookup("kStandardButtons.kSelectBtn", "Select", languageCode); }
QString kSelectAsBtn(const QString& languageCode) { return lookup("kStandardButtons.kSelectAsBtn", "Select...", languageCode); }
QString kFactorySettingsBtn(const QString& languageCode) { return lookup("kStandardButtons.kFactorySettingsBtn", "Factory Settings", languageCode); }
QString kStopBtn(const QString& languageCode) { return lookup("kStandardButtons.kStopBtn", "Stop", languageCode); }
QString kDuplicateBtn(const QString& languageCode) { return lookup("kStandardButtons.kDuplicateBtn", "Duplicate", languageCode); }
QString kEditAsBtn(const QString& languageCode) { return lookup("kStandardButtons.kEditAsBtn", "Edit...", languageCode); }
QString kNotYetBtn(const QString& languageCode) { return lookup("kStandardButtons.kNotYetBtn", "Not yet", languageCode); }
QString kPauseBtn(const QString& languageCode) { return lookup("kStandardButtons.kPauseBtn", "Pause", languageCode); }
QString kSendBtn(const QString& languageCode) { return lookup("kStandardButtons.kSendBtn", "Send", languageCode); }
QString kPreferencesBtn(const QString& languageCode) { return lookup("kStandardButtons.kPreferencesBtn", "Preferences", languageCode); }
QString kHelpBtn(const QString& languageCode) { return lookup("kStandardButtons.kHelpBtn", "Help", languageCode); }
QString kDownloadBtn(const QString& languageCode) { return lookup("kStandardButtons.kDownloadBtn", "Download", languageCode); }
QString kResumeBtn(const QString& languageCode) { return lookup("kStandardButtons.kResumeBtn", "Resume", languageCode); }
QString kActivateBtn(const QString& languageCode) { return lookup("kStandardButtons.kActivateBtn", "Activate", languageCode); }
QString kDeactivateBtn(const QString& languageCode) { return lookup("kStandardButtons.kDeactivateBtn", "Deactivate", languageCode); }
QString kSaveAsBtn(const QString& languageCode) { return lookup("kStandardButtons.kSaveAsBtn", "Save As...", languageCode); }
QString kEditBtn(const QString& languageCode) { return lookup("kStandardButtons.kEditBtn", "Edit", languageCode); }
QString kWhatsNewBtn(const QString& languageCode) { return lookup("kStandardButtons.kWhatsNewBtn", "What's new?", languageCode); }
QString kRestoreFactorySettingsBtn(const QString& languageCode) { return lookup("kStandardButtons.kRestoreFactorySettingsBtn", "Restore Factory Settings", languageCode); }
QString kSubmitReviewBtn(const QString& languageCode) { return lookup("kStandardButtons.kSubmitReviewBtn", "Submit Review", languageCode); }
} // namespace kStandardButtons

namespace StandardMenus {
QString kFileMenu(const QString& languageCode) { return lookup("StandardMenus.kFileMenu", "File", languageCode); }
QString kEditMenu(const QString& languageCode) { return lookup("StandardMenus.kEditMenu", "Edit", languageCode); }
QString kFileNewMenu(const QString& languageCode) { return lookup("StandardMenus.kFileNewMenu", "New", languageCode); }
QString kFileCloseMenu(const QString& languageCode) { return lookup("StandardMenus.kFileCloseMenu", "Close", languageCode); }
QString kFileQuitMenu(const QString& languageCode) { return lookup("StandardMenus.kFileQuitMenu", "Exit", languageCode); }
QString kEditUndoMenu(const QString& languageCode) { return lookup("StandardMenus.kEditUndoMenu", "Undo", languageCode); }
QString kEditCutMenu(const QString& languageCode) { return lookup("StandardMenus.kEditCutMenu", "Cut", languageCode); }
QString kEditCopyMenu(const QString& languageCode) { return lookup("StandardMenus.kEditCopyMenu", "Copy", languageCode); }
QString kEditPasteMenu(const QString& languageCode) { return lookup("StandardMenus.kEditPasteMenu", "Paste", languageCode); }
QString kEditClearMenu(const QString& languageCode) { return lookup("StandardMenus.kEditClearMenu", "Clear", languageCode); }
QString kEditSelectAllMenu(const QString& languageCode) { return lookup("StandardMenus.kEditSelectAllMenu", "Select All", languageCode); }
QString kWindowMenu(const QString& languageCode) { return lookup("StandardMenus.kWindowMenu", "Window", languageCode); }
QString kEditPreferencesMenu(const QString& languageCode) { return lookup("StandardMenus.kEditPreferencesMenu", "Preferences...", languageCode); }
QString kHelpMenu(const QString& languageCode) { return lookup("StandardMenus.kHelpMenu", "Help", languageCode); }
QString kHelpAppHelpMenu(const QString& languageCode) { return lookup("StandardMenus.kHelpAppHelpMenu", "%1 Help", languageCode); }
QString kHelpSupportMenu(const QString& languageCode) { return lookup("StandardMenus.kHelpSupportMenu", "Contact Support", languageCode); }
QString kHelpHomePageMenu(const QString& languageCode) { return lookup("StandardMenus.kHelpHomePageMenu", "%1 Home Page", languageCode); }
QString kAppleAboutMenu(const QString& languageCode) { return lookup("StandardMenus.kAppleAboutMenu", "About %1...", languageCode); }
} // namespace StandardMenus

namespace GenericMenus {
QString kClearRecentMenu(const QString& languageCode) { return lookup("GenericMenus.kClearRecentMenu", "Clear Menu", languageCode); }
} // namespace GenericMenus

namespace kisnotequalto {
QString kcontains(const QString& languageCode) { return lookup("kisnotequalto.kcontains", "contains", languageCode); }
QString kdoesnotcontain(const QString& languageCode) { return lookup("kisnotequalto.kdoesnotcontain", "doesn't contain", languageCode); }
QString kisequalto(const QString& languageCode) { return lookup("kisnotequalto.kisequalto", "is equal to", languageCode); }
QString kisnotequalto(const QString& languageCode) { return lookup("kisnotequalto.kisnotequalto", "is not equal to", languageCode); }
QString kstartswith(const QString& languageCode) { return lookup("kisnotequalto.kstartswith", "starts with", languageCode); }
QString kisgreaterthan(const QString& languageCode) { return lookup("kisnotequalto.kisgreaterthan", "is greater than", languageCode); }
QString kislessthan(const QString& languageCode) { return lookup("kisnotequalto.kislessthan", "is smaller than", languageCode); }
QString kisgreaterorequalto(const QString& languageCode) { return lookup("kisnotequalto.kisgreaterorequalto", "is greater or equal to", languageCode); }
QString kislessorequalto(const QString& languageCode) { return lookup("kisnotequalto.kislessorequalto", "is smaller or equal to", languageCode); }
QString kendswith(const QString& languageCode) { return lookup("kisnotequalto.kendswith", "ends with", languageCode); }
} // namespace kisnotequalto

namespace GenericErrors {
QString kError_UnableToPostReview(const QString& languageCode) { return lookup("GenericErrors.kError_UnableToPostReview", "Unable to post review. Please try again later.", languageCode); }
} // namespace GenericErrors

namespace GenericStrings {
QString kWarning(const QString& languageCode) { return lookup("GenericStrings.kWarning", "Warning", languageCode); }
QString kError(const QString& languageCode) { return lookup("GenericStrings.kError", "Error", languageCode); }
QString kUntitled(const QString& languageCode) { return lookup("GenericStrings.kUntitled", "untitled", languageCode); }
QString kBytes(const QString& languageCode) { return lookup("GenericStrings.kBytes", "Bytes", languageCode); }
QString kKBytes(const QString& languageCode) { return lookup("GenericStrings.kKBytes", "KB", languageCode); }
QString kMBytes(const QString& languageCode) { return lookup("GenericStrings.kMBytes", "MB", languageCode); }
QString kDefault(const QString& languageCode) { return lookup("GenericStrings.kDefault", "Default", languageCode); }
QString kAll(const QString& languageCode) { return lookup("GenericStrings.kAll", "All", languageCode); }
QString kPrefPanel_General(const QString& languageCode) { return lookup("GenericStrings.kPrefPanel_General", "General", languageCode); }
QString kPrefPanel_Network(const QString& languageCode) { return lookup("GenericStrings.kPrefPanel_Network", "Network", languageCode); }
QString kProgress(const QString& languageCode) { return lookup("GenericStrings.kProgress", "Progress", languageCode); }
QString kCaution(const QString& languageCode) { return lookup("GenericStrings.kCaution", "Caution", languageCode); }
QString kPasswordLabel(const QString& languageCode) { return lookup("GenericStrings.kPasswordLabel", "Password:", languageCode); }
QString kEmailAddress(const QString& languageCode) { return lookup("GenericStrings.kEmailAddress", "E-mail Address", languageCode); }
QString kPictures(const QString& languageCode) { return lookup("GenericStrings.kPictures", "Pictures", languageCode); }
QString kRetriesLabel(const QString& languageCode) { return lookup("GenericStrings.kRetriesLabel", "Retries:", languageCode); }
QString kSelectFolder(const QString& languageCode) { return lookup("GenericStrings.kSelectFolder", "Select a Folder", languageCode); }
QString kDocuments(const QString& languageCode) { return lookup("GenericStrings.kDocuments", "Documents", languageCode); }
QString kLists(const QString& languageCode) { return lookup("GenericStrings.kLists", "Lists", languageCode); }
QString kLicenseAgreement(const QString& languageCode) { return lookup("GenericStrings.kLicenseAgreement", "License Agreement", languageCode); }
QString kAnonymousScoring(const QString& languageCode) { return lookup("GenericStrings.kAnonymousScoring", "Anonymous Scoring", languageCode); }
QString kYourName(const QString& languageCode) { return lookup("GenericStrings.kYourName", "Name", languageCode); }
QString kWriteReview(const QString& languageCode) { return lookup("GenericStrings.kWriteReview", "Write a Review\n", languageCode); }
QString kThankYou(const QString& languageCode) { return lookup("GenericStrings.kThankYou", "Thank You!", languageCode); }
QString kCharactersRemaining(const QString& languageCode) { return lookup("GenericStrings.kCharactersRemaining", "%1 characters remaining", languageCode); }
QString kReviews(const QString& languageCode) { return lookup("GenericStrings.kReviews", "%1 reviews", languageCode); }
QString kOneReview(const QString& languageCode) { return lookup("GenericStrings.kOneReview", "1 review", languageCode); }
QString kNoReviews(const QString& languageCode) { return lookup("GenericStrings.kNoReviews", "No Reviews", languageCode); }
} // namespace GenericStrings

namespace GenericStatus {
QString kStatus_Idle(const QString& languageCode) { return lookup("GenericStatus.kStatus_Idle", "Idle...", languageCode); }
} // namespace GenericStatus

namespace Dates {
QString kDate_Seconds(const QString& languageCode) { return lookup("Dates.kDate_Seconds", "Seconds", languageCode); }
} // namespace Dates

namespace kCheckForUpdates {
QString kCheckForUpdatesMenu(const QString& languageCode) { return lookup("kCheckForUpdates.kCheckForUpdatesMenu", "Check for Updates...", languageCode); }
QString kFreeUpgradeAvailable(const QString& languageCode) { return lookup("kCheckForUpdates.kFreeUpgradeAvailable", "Version %1 is now available. You are using version %2. This is a free upgrade. Would you like to automatically download this update?", languageCode); }
QString kVersionUpToDate(const QString& languageCode) { return lookup("kCheckForUpdates.kVersionUpToDate", "You are using the latest version of %1.", languageCode); }
QString kCheckingForUpdates(const QString& languageCode) { return lookup("kCheckForUpdates.kCheckingForUpdates", "Checking for updates...", languageCode); }
QString kErrorContactingServer(const QString& languageCode) { return lookup("kCheckForUpdates.kErrorContactingServer", "The %1 update server could not be contacted. Please check your Internet connection or try again later.", languageCode); }
QString kErrorCorruptData(const QString& languageCode) { return lookup("kCheckForUpdates.kErrorCorruptData", "Could not retrieve version Data. Corrupt data.", languageCode); }
QString kDownloadSuccessful(const QString& languageCode) { return lookup("kCheckForUpdates.kDownloadSuccessful", "Download successful. Press 'Ok' to quit %1 and complete the update process.", languageCode); }
QString kStatusDownloadingNewVersion(const QString& languageCode) { return lookup("kCheckForUpdates.kStatusDownloadingNewVersion", "Downloading new version...", languageCode); }
QString kDownloadSuccessfulComment(const QString& languageCode) { return lookup("kCheckForUpdates.kDownloadSuccessfulComment", "To finish the installation, exit the application, double-click on the %1 disk image you just have downloaded and follow the instructions.", languageCode); }
QString kUpdateTitle(const QString& languageCode) { return lookup("kCheckForUpdates.kUpdateTitle", "%1 Update", languageCode); }
QString kVersionUpToDateCommentShort(const QString& languageCode) { return lookup("kCheckForUpdates.kVersionUpToDateCommentShort", "There is no update for %1 available at this time. Please try again later.", languageCode); }
QString kSoftwareUpdate(const QString& languageCode) { return lookup("kCheckForUpdates.kSoftwareUpdate", "Software Update", languageCode); }
QString kCheckforUpdatesatLaunchComment(const QString& languageCode) { return lookup("kCheckForUpdates.kCheckforUpdatesatLaunchComment", "This helps make sure that you always have the latest version. This check may be turned off in the General preferences.", languageCode); }
QString kCheckforUpdatesatLaunch(const QString& languageCode) { return lookup("kCheckForUpdates.kCheckforUpdatesatLaunch", "Check for updates at launch", languageCode); }
QString kCheckNowBtn(const QString& languageCode) { return lookup("kCheckForUpdates.kCheckNowBtn", "Check Now", languageCode); }
QString kCheckforUpdatesatLaunchMessage(const QString& languageCode) { return lookup("kCheckForUpdates.kCheckforUpdatesatLaunchMessage", "%1 can inform you when new versions are available.", languageCode); }
} // namespace kCheckForUpdates

namespace Multilingua {
QString kDumpMenu(const QString& languageCode) { return lookup("Multilingua.kDumpMenu", "Dump", languageCode); }
QString kPauseMenu(const QString& languageCode) { return lookup("Multilingua.kPauseMenu", "Pause", languageCode); }
QString kShowDownloadFolderMenu(const QString& languageCode) { return lookup("Multilingua.kShowDownloadFolderMenu", "Show Download Folder", languageCode); }
QString kDump(const QString& languageCode) { return lookup("Multilingua.kDump", "Dump", languageCode); }
QString kAccount(const QString& languageCode) { return lookup("Multilingua.kAccount", "Account", languageCode); }
QString kDownloadsFolder(const QString& languageCode) { return lookup("Multilingua.kDownloadsFolder", "Downloads", languageCode); }
QString kPMap(const QString& languageCode) { return lookup("Multilingua.kPMap", "Files", languageCode); }
QString kPDow(const QString& languageCode) { return lookup("Multilingua.kPDow", "Download", languageCode); }
QString kSkip(const QString& languageCode) { return lookup("Multilingua.kSkip", "Skip", languageCode); }
QString kURLLabel(const QString& languageCode) { return lookup("Multilingua.kURLLabel", "URL:", languageCode); }
QString kAuthenticationOptional(const QString& languageCode) { return lookup("Multilingua.kAuthenticationOptional", "Authentication (Optional)", languageCode); }
QString kWebSite(const QString& languageCode) { return lookup("Multilingua.kWebSite", "Web Site", languageCode); }
QString kSinglePage(const QString& languageCode) { return lookup("Multilingua.kSinglePage", "This Page", languageCode); }
QString kRateTitle(const QString& languageCode) { return lookup("Multilingua.kRateTitle", "Rate:", languageCode); }
QString kKBytesSecond(const QString& languageCode) { return lookup("Multilingua.kKBytesSecond", "KB/s", languageCode); }
QString kTimeTitle(const QString& languageCode) { return lookup("Multilingua.kTimeTitle", "Time:", languageCode); }
QString kCurrentTitle(const QString& languageCode) { return lookup("Multilingua.kCurrentTitle", "Current:", languageCode); }
QString kStatus(const QString& languageCode) { return lookup("Multilingua.kStatus", "Status", languageCode); }
QString kType(const QString& languageCode) { return lookup("Multilingua.kType", "Type", languageCode); }
QString kSize(const QString& languageCode) { return lookup("Multilingua.kSize", "Size", languageCode); }
QString kStarting(const QString& languageCode) { return lookup("Multilingua.kStarting", "Starting...", languageCode); }
QString kCancelling(const QString& languageCode) { return lookup("Multilingua.kCancelling", "Cancelling...", languageCode); }
QString kDownloadFolder(const QString& languageCode) { return lookup("Multilingua.kDownloadFolder", "Download Folder", languageCode); }
QString kQueued(const QString& languageCode) { return lookup("Multilingua.kQueued", "Queued...", languageCode); }
QString kConnected(const QString& languageCode) { return lookup("Multilingua.kConnected", "connected", languageCode); }
QString kWaiting(const QString& languageCode) { return lookup("Multilingua.kWaiting", "Waiting...", languageCode); }
QString kProcessing(const QString& languageCode) { return lookup("Multilingua.kProcessing", "Processing...", languageCode); }
QString kDone(const QString& languageCode) { return lookup("Multilingua.kDone", "Done", languageCode); }
QString kSkipped(const QString& languageCode) { return lookup("Multilingua.kSkipped", "Skipped", languageCode); }
QString kCancelled(const QString& languageCode) { return lookup("Multilingua.kCancelled", "Cancelled", languageCode); }
QString kExists(const QString& languageCode) { return lookup("Multilingua.kExists", "Exists", languageCode); }
QString kOlder(const QString& languageCode) { return lookup("Multilingua.kOlder", "Older", languageCode); }
QString kTooBig(const QString& languageCode) { return lookup("Multilingua.kTooBig", "Too big", languageCode); }
QString kTooSmall(const QString& languageCode) { return lookup("Multilingua.kTooSmall", "Too small", languageCode); }
QString kHasMoved(const QString& languageCode) { return lookup("Multilingua.kHasMoved", "Has moved!", languageCode); }
QString kConnectedToHost(const QString& languageCode) { return lookup("Multilingua.kConnectedToHost", "Connected to host", languageCode); }
QString kWaitingForReply(const QString& languageCode) { return lookup("Multilingua.kWaitingForReply", "Waiting for Reply...", languageCode); }
QString kDepthLevel(const QString& languageCode) { return lookup("Multilingua.kDepthLevel", "Depth Level", languageCode); }
QString kInfinite(const QString& languageCode) { return lookup("Multilingua.kInfinite", "Infinite", languageCode); }
QString kGoDeeperOnly(const QString& languageCode) { return lookup("Multilingua.kGoDeeperOnly", "Go Deeper Only", languageCode); }
QString kExternalLinks(const QString& languageCode) { return lookup("Multilingua.kExternalLinks", "External Links", languageCode); }
QString kDoNotAllow(const QString& languageCode) { return lookup("Multilingua.kDoNotAllow", "Do not allow", languageCode); }
QString kAllowNoProcess(const QString& languageCode) { return lookup("Multilingua.kAllowNoProcess", "Allow without processing documents", languageCode); }
QString kAllowProcess(const QString& languageCode) { return lookup("Multilingua.kAllowProcess", "Allow and process documents (if applicable)", languageCode); }
QString kRelinkdocuments(const QString& languageCode) { return lookup("Multilingua.kRelinkdocuments", "Check and re-link documents", languageCode); }
QString kRelinkdocumentsOffLine(const QString& languageCode) { return lookup("Multilingua.kRelinkdocumentsOffLine", "Re-link documents for Offline browsing", languageCode); }
QString kOnlydownloadfiles(const QString& languageCode) { return lookup("Multilingua.kOnlydownloadfiles", "Only download files", languageCode); }
QString kIfSize(const QString& languageCode) { return lookup("Multilingua.kIfSize", "If size", languageCode); }
QString kBut(const QString& languageCode) { return lookup("Multilingua.kBut", "but", languageCode); }
QString kFileHandling(const QString& languageCode) { return lookup("Multilingua.kFileHandling", "File Handling", languageCode); }
QString kRebuildDirectoryStructure(const QString& languageCode) { return lookup("Multilingua.kRebuildDirectoryStructure", "Rebuild original web directory structure", languageCode); }
QString kFileAlreadyExists(const QString& languageCode) { return lookup("Multilingua.kFileAlreadyExists", "If a file already exists", languageCode); }
QString kAlwaysOverwrite(const QString& languageCode) { return lookup("Multilingua.kAlwaysOverwrite", "always overwrite", languageCode); }
QString kOverwriteIfNewer(const QString& languageCode) { return lookup("Multilingua.kOverwriteIfNewer", "overwrite if newer", languageCode); }
QString kRetrieveAndRename(const QString& languageCode) { return lookup("Multilingua.kRetrieveAndRename", "retrieve and rename", languageCode); }
QString kJustSkipIt(const QString& languageCode) { return lookup("Multilingua.kJustSkipIt", "just skip it", languageCode); }
QString kLogFiles(const QString& languageCode) { return lookup("Multilingua.kLogFiles", "Log Files", languageCode); }
QString kLog_HTTPTransactions(const QString& languageCode) { return lookup("Multilingua.kLog_HTTPTransactions", "HTTP transactions", languageCode); }
QString kLog_HTMLPagesURLs(const QString& languageCode) { return lookup("Multilingua.kLog_HTMLPagesURLs", "HTML pages URLs", languageCode); }
QString kLog_IncomingCookies(const QString& languageCode) { return lookup("Multilingua.kLog_IncomingCookies", "Incoming cookies", languageCode); }
QString kLog_EmailAddresses(const QString& languageCode) { return lookup("Multilingua.kLog_EmailAddresses", "E-mail addresses", languageCode); }
QString kLog_AllContents(const QString& languageCode) { return lookup("Multilingua.kLog_AllContents", "All contents", languageCode); }
QString kConnection(const QString& languageCode) { return lookup("Multilingua.kConnection", "Connection", languageCode); }
QString kSimultaneousConnectionsTitle(const QString& languageCode) { return lookup("Multilingua.kSimultaneousConnectionsTitle", "Simultaneous Connections:", languageCode); }
QString kBandwidth(const QString& languageCode) { return lookup("Multilingua.kBandwidth", "Bandwidth", languageCode); }
QString kProtocol(const QString& languageCode) { return lookup("Multilingua.kProtocol", "Protocol", languageCode); }
QString kPortTitle(const QString& languageCode) { return lookup("Multilingua.kPortTitle", "Port:", languageCode); }
QString kNameTitle(const QString& languageCode) { return lookup("Multilingua.kNameTitle", "Name:", languageCode); }
QString kDescription(const QString& languageCode) { return lookup("Multilingua.kDescription", "Description", languageCode); }
QString kCondition(const QString& languageCode) { return lookup("Multilingua.kCondition", "Condition", languageCode); }
QString kNone(const QString& languageCode) { return lookup("Multilingua.kNone", "None", languageCode); }
QString kMovies(const QString& languageCode) { return lookup("Multilingua.kMovies", "Movies", languageCode); }
QString kSounds(const QString& languageCode) { return lookup("Multilingua.kSounds", "Sounds", languageCode); }
QString kFileType_Video(const QString& languageCode) { return lookup("Multilingua.kFileType_Video", "Movies", languageCode); }
QString kFileType_Application(const QString& languageCode) { return lookup("Multilingua.kFileType_Application", "Binary files", languageCode); }
QString kFileType_Image(const QString& languageCode) { return lookup("Multilingua.kFileType_Image", "Pictures", languageCode); }
QString kFileType_Text(const QString& languageCode) { return lookup("Multilingua.kFileType_Text", "Text/HTML", languageCode); }
QString kFileType_Audio(const QString& languageCode) { return lookup("Multilingua.kFileType_Audio", "Audio files", languageCode); }
QString kFileType_Misc(const QString& languageCode) { return lookup("Multilingua.kFileType_Misc", "Miscellaneous", languageCode); }
QString kAuthentication(const QString& languageCode) { return lookup("Multilingua.kAuthentication", "Authentication", languageCode); }
QString kUserAccountID(const QString& languageCode) { return lookup("Multilingua.kUserAccountID", "User account ID:", languageCode); }
QString kListName(const QString& languageCode) { return lookup("Multilingua.kListName", "List name", languageCode); }
QString kName(const QString& languageCode) { return lookup("Multilingua.kName", "Name", languageCode); }
QString kUpdatingPreferences(const QString& languageCode) { return lookup("Multilingua.kUpdatingPreferences", "Updating Preferences...", languageCode); }
} // namespace Multilingua

namespace Version {
QString kAppCopyright(const QString& languageCode) { return lookup("Version.kAppCopyright", "Copyright © 2008-2026 Velmora\rAll rights reserved.", languageCode); }
QString kLanguageCode(const QString& languageCode) { return lookup("Version.kLanguageCode", "US", languageCode); }
} // namespace Version

namespace kAlerts {
QString kAlert_Remove(const QString& languageCode) { return lookup("kAlerts.kAlert_Remove", "Do you really want to remove \"%1\"?", languageCode); }
QString kAlertDeleteSelectedItems(const QString& languageCode) { return lookup("kAlerts.kAlertDeleteSelectedItems", "Are you sure you want to remove selected items?", languageCode); }
QString kAlert_DroppedFileTooLarge(const QString& languageCode) { return lookup("kAlerts.kAlert_DroppedFileTooLarge", "The file \"%1\" was not read: dropped files may be at most 10 MB.", languageCode); }
} // namespace kAlerts

namespace kErrors {
QString kStatus_DownloadCanceledByUser(const QString& languageCode) { return lookup("kErrors.kStatus_DownloadCanceledByUser", "Download canceled by user.", languageCode); }
QString kStatus_DownloadComplete(const QString& languageCode) { return lookup("kErrors.kStatus_DownloadComplete", "Web site download complete. % file(s) dumped!", languageCode); }
QString kStatus_ReceivingData(const QString& languageCode) { return lookup("kErrors.kStatus_ReceivingData", "Receiving", languageCode); }
QString kStatus_DownloadPaused(const QString& languageCode) { return lookup("kErrors.kStatus_DownloadPaused", "Download paused!", languageCode); }
QString kError_URLInvalid(const QString& languageCode) { return lookup("kErrors.kError_URLInvalid", "Your URL address is not valid!", languageCode); }
QString kStatus_AddressesFailed(const QString& languageCode) { return lookup("kErrors.kStatus_AddressesFailed", "%1 address(es) failed.", languageCode); }
QString kStatus_SavedIn(const QString& languageCode) { return lookup("kErrors.kStatus_SavedIn", "Saved in %1", languageCode); }
QString kError_NoFileManager(const QString& languageCode) { return lookup("kErrors.kError_NoFileManager", "No file manager could be opened to show the folder.", languageCode); }
QString kError_NoFileManagerComment(const QString& languageCode) { return lookup("kErrors.kError_NoFileManagerComment", "The files are in %1", languageCode); }
} // namespace kErrors

namespace kHelp {
QString kHelpFileMap(const QString& languageCode) { return lookup("kHelp.kHelpFileMap", "Select file types to download. Use 'Command' key for multiple cumulative selections.", languageCode); }
QString kHelp_DownloadFolder(const QString& languageCode) { return lookup("kHelp.kHelp_DownloadFolder", "Set downloaded files destination folder.", languageCode); }
QString kHelp_Disclosure(const QString& languageCode) { return lookup("kHelp.kHelp_Disclosure", "Push disclosure triangle to show up detailed file processing data.", languageCode); }
QString kHelp_URLLists(const QString& languageCode) { return lookup("kHelp.kHelp_URLLists", "Named lists of start addresses. Add addresses with New or by dropping a text file here; the arrows before a list name move an address to another list. To dump a list, choose its name in a dump window's address box: its ticked addresses are taken.", languageCode); }
} // namespace kHelp

namespace GenericLabels {
QString kActivated(const QString& languageCode) { return lookup("GenericLabels.kActivated", "Activated", languageCode); }
} // namespace GenericLabels

namespace kGenericAlerts {
QString kAlert_ResetPreferencesToFactoryDefault(const QString& languageCode) { return lookup("kGenericAlerts.kAlert_ResetPreferencesToFactoryDefault", "Do you really want to reset the %1 preferences to the factory default settings?", languageCode); }
QString kAlert_ResetPreferencesToFactoryDefaultComment(const QString& languageCode) { return lookup("kGenericAlerts.kAlert_ResetPreferencesToFactoryDefaultComment", "If you click on the OK button, all your settings will be reseted to default values. Click on the Cancel button to maintain your current settings.", languageCode); }
} // namespace kGenericAlerts

namespace kCheckForUpdates {
QString kErrorSavingFile(const QString& languageCode) { return lookup("kCheckForUpdates.kErrorSavingFile", "The new version could not be saved as \"%1\".", languageCode); }
} // namespace kCheckForUpdates

// The support windows' own texts.
namespace GenericStrings {
QString kSubject(const QString& languageCode) { return lookup("GenericStrings.kSubject", "Subject", languageCode); }
} // namespace GenericStrings

namespace GenericErrors {
QString kError_UnableToSendTicket(const QString& languageCode) { return lookup("GenericErrors.kError_UnableToSendTicket", "Unable to send your message. Please try again later.", languageCode); }
} // namespace GenericErrors
