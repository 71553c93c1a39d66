#include "common/NamedTexts.h"

#include "platform/Localization.h"

namespace {

QString lookup(const char* qualifiedName, const char* englishDefault)
{
    return platform::SystemGetLocalizedString(QString::fromUtf8(qualifiedName), QString::fromUtf8(englishDefault),
                                              NamedTexts::LanguageCode());
}

} // namespace

namespace NamedTexts {

QString LanguageCode()
{
    return QStringLiteral("US");
}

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
        {"kErrors.kStatus_DownloadCanceledByUser", "Download canceled by user."},
        {"kErrors.kStatus_DownloadComplete", "Web site download complete. % file(s) dumped!"},
        {"kErrors.kStatus_ReceivingData", "Receiving"},
        {"kErrors.kStatus_DownloadPaused", "Download paused!"},
        {"kErrors.kError_URLInvalid", "Your URL address is not valid!"},
        {"kHelp.kHelpFileMap", "Select file types to download. Use 'Command' key for multiple cumulative selections."},
        {"kHelp.kHelp_DownloadFolder", "Set downloaded files destination folder."},
        {"kHelp.kHelp_Disclosure", "Push disclosure triangle to show up detailed file processing data."},
        {"GenericLabels.kActivated", "Activated"},
        {"kGenericAlerts.kAlert_ResetPreferencesToFactoryDefault", "Do you really want to reset the %1 preferences to the factory default settings?"},
        {"kGenericAlerts.kAlert_ResetPreferencesToFactoryDefaultComment", "If you click on the OK button, all your settings will be reseted to default values. Click on the Cancel button to maintain your current settings."},
    };
    return entries;
}

} // namespace NamedTexts

namespace kStandardButtons {
QString kNewBtn() { return lookup("kStandardButtons.kNewBtn", "New"); }
QString kCloseBtn() { return lookup("kStandardButtons.kCloseBtn", "Close"); }
QString kDeleteBtn() { return lookup("kStandardButtons.kDeleteBtn", "Delete"); }
QString kAddBtn() { return lookup("kStandardButtons.kAddBtn", "Add"); }
QString kCancelBtn() { return lookup("kStandardButtons.kCancelBtn", "Cancel"); }
QString kOkBtn() { return lookup("kStandardButtons.kOkBtn", "OK"); }
QString kSaveBtn() { return lookup("kStandardButtons.kSaveBtn", "Save"); }
QString kReplaceBtn() { return lookup("kStandardButtons.kReplaceBtn", "Replace"); }
QString kSelectBtn() { return lookup("kStandardButtons.kSelectBtn", "Select"); }
QString kSelectAsBtn() { return lookup("kStandardButtons.kSelectAsBtn", "Select..."); }
QString kFactorySettingsBtn() { return lookup("kStandardButtons.kFactorySettingsBtn", "Factory Settings"); }
QString kStopBtn() { return lookup("kStandardButtons.kStopBtn", "Stop"); }
QString kDuplicateBtn() { return lookup("kStandardButtons.kDuplicateBtn", "Duplicate"); }
QString kEditAsBtn() { return lookup("kStandardButtons.kEditAsBtn", "Edit..."); }
QString kNotYetBtn() { return lookup("kStandardButtons.kNotYetBtn", "Not yet"); }
QString kPauseBtn() { return lookup("kStandardButtons.kPauseBtn", "Pause"); }
QString kSendBtn() { return lookup("kStandardButtons.kSendBtn", "Send"); }
QString kPreferencesBtn() { return lookup("kStandardButtons.kPreferencesBtn", "Preferences"); }
QString kHelpBtn() { return lookup("kStandardButtons.kHelpBtn", "Help"); }
QString kDownloadBtn() { return lookup("kStandardButtons.kDownloadBtn", "Download"); }
QString kResumeBtn() { return lookup("kStandardButtons.kResumeBtn", "Resume"); }
QString kActivateBtn() { return lookup("kStandardButtons.kActivateBtn", "Activate"); }
QString kDeactivateBtn() { return lookup("kStandardButtons.kDeactivateBtn", "Deactivate"); }
QString kSaveAsBtn() { return lookup("kStandardButtons.kSaveAsBtn", "Save As..."); }
QString kEditBtn() { return lookup("kStandardButtons.kEditBtn", "Edit"); }
QString kWhatsNewBtn() { return lookup("kStandardButtons.kWhatsNewBtn", "What's new?"); }
QString kRestoreFactorySettingsBtn() { return lookup("kStandardButtons.kRestoreFactorySettingsBtn", "Restore Factory Settings"); }
QString kSubmitReviewBtn() { return lookup("kStandardButtons.kSubmitReviewBtn", "Submit Review"); }
} // namespace kStandardButtons

namespace StandardMenus {
QString kFileMenu() { return lookup("StandardMenus.kFileMenu", "File"); }
QString kEditMenu() { return lookup("StandardMenus.kEditMenu", "Edit"); }
QString kFileNewMenu() { return lookup("StandardMenus.kFileNewMenu", "New"); }
QString kFileCloseMenu() { return lookup("StandardMenus.kFileCloseMenu", "Close"); }
QString kFileQuitMenu() { return lookup("StandardMenus.kFileQuitMenu", "Exit"); }
QString kEditUndoMenu() { return lookup("StandardMenus.kEditUndoMenu", "Undo"); }
QString kEditCutMenu() { return lookup("StandardMenus.kEditCutMenu", "Cut"); }
QString kEditCopyMenu() { return lookup("StandardMenus.kEditCopyMenu", "Copy"); }
QString kEditPasteMenu() { return lookup("StandardMenus.kEditPasteMenu", "Paste"); }
QString kEditClearMenu() { return lookup("StandardMenus.kEditClearMenu", "Clear"); }
QString kEditSelectAllMenu() { return lookup("StandardMenus.kEditSelectAllMenu", "Select All"); }
QString kWindowMenu() { return lookup("StandardMenus.kWindowMenu", "Window"); }
QString kEditPreferencesMenu() { return lookup("StandardMenus.kEditPreferencesMenu", "Preferences..."); }
QString kHelpMenu() { return lookup("StandardMenus.kHelpMenu", "Help"); }
QString kHelpAppHelpMenu() { return lookup("StandardMenus.kHelpAppHelpMenu", "%1 Help"); }
QString kHelpSupportMenu() { return lookup("StandardMenus.kHelpSupportMenu", "Contact Support"); }
QString kHelpHomePageMenu() { return lookup("StandardMenus.kHelpHomePageMenu", "%1 Home Page"); }
QString kAppleAboutMenu() { return lookup("StandardMenus.kAppleAboutMenu", "About %1..."); }
} // namespace StandardMenus

namespace GenericMenus {
QString kClearRecentMenu() { return lookup("GenericMenus.kClearRecentMenu", "Clear Menu"); }
} // namespace GenericMenus

namespace kisnotequalto {
QString kcontains() { return lookup("kisnotequalto.kcontains", "contains"); }
QString kdoesnotcontain() { return lookup("kisnotequalto.kdoesnotcontain", "doesn't contain"); }
QString kisequalto() { return lookup("kisnotequalto.kisequalto", "is equal to"); }
QString kisnotequalto() { return lookup("kisnotequalto.kisnotequalto", "is not equal to"); }
QString kstartswith() { return lookup("kisnotequalto.kstartswith", "starts with"); }
QString kisgreaterthan() { return lookup("kisnotequalto.kisgreaterthan", "is greater than"); }
QString kislessthan() { return lookup("kisnotequalto.kislessthan", "is smaller than"); }
QString kisgreaterorequalto() { return lookup("kisnotequalto.kisgreaterorequalto", "is greater or equal to"); }
QString kislessorequalto() { return lookup("kisnotequalto.kislessorequalto", "is smaller or equal to"); }
QString kendswith() { return lookup("kisnotequalto.kendswith", "ends with"); }
} // namespace kisnotequalto

namespace GenericErrors {
QString kError_UnableToPostReview() { return lookup("GenericErrors.kError_UnableToPostReview", "Unable to post review. Please try again later."); }
} // namespace GenericErrors

namespace GenericStrings {
QString kWarning() { return lookup("GenericStrings.kWarning", "Warning"); }
QString kError() { return lookup("GenericStrings.kError", "Error"); }
QString kUntitled() { return lookup("GenericStrings.kUntitled", "untitled"); }
QString kBytes() { return lookup("GenericStrings.kBytes", "Bytes"); }
QString kKBytes() { return lookup("GenericStrings.kKBytes", "KB"); }
QString kMBytes() { return lookup("GenericStrings.kMBytes", "MB"); }
QString kDefault() { return lookup("GenericStrings.kDefault", "Default"); }
QString kAll() { return lookup("GenericStrings.kAll", "All"); }
QString kPrefPanel_General() { return lookup("GenericStrings.kPrefPanel_General", "General"); }
QString kPrefPanel_Network() { return lookup("GenericStrings.kPrefPanel_Network", "Network"); }
QString kProgress() { return lookup("GenericStrings.kProgress", "Progress"); }
QString kCaution() { return lookup("GenericStrings.kCaution", "Caution"); }
QString kPasswordLabel() { return lookup("GenericStrings.kPasswordLabel", "Password:"); }
QString kEmailAddress() { return lookup("GenericStrings.kEmailAddress", "E-mail Address"); }
QString kPictures() { return lookup("GenericStrings.kPictures", "Pictures"); }
QString kRetriesLabel() { return lookup("GenericStrings.kRetriesLabel", "Retries:"); }
QString kSelectFolder() { return lookup("GenericStrings.kSelectFolder", "Select a Folder"); }
QString kDocuments() { return lookup("GenericStrings.kDocuments", "Documents"); }
QString kLists() { return lookup("GenericStrings.kLists", "Lists"); }
QString kLicenseAgreement() { return lookup("GenericStrings.kLicenseAgreement", "License Agreement"); }
QString kAnonymousScoring() { return lookup("GenericStrings.kAnonymousScoring", "Anonymous Scoring"); }
QString kYourName() { return lookup("GenericStrings.kYourName", "Name"); }
QString kWriteReview() { return lookup("GenericStrings.kWriteReview", "Write a Review\n"); }
QString kThankYou() { return lookup("GenericStrings.kThankYou", "Thank You!"); }
QString kCharactersRemaining() { return lookup("GenericStrings.kCharactersRemaining", "%1 characters remaining"); }
QString kReviews() { return lookup("GenericStrings.kReviews", "%1 reviews"); }
QString kOneReview() { return lookup("GenericStrings.kOneReview", "1 review"); }
QString kNoReviews() { return lookup("GenericStrings.kNoReviews", "No Reviews"); }
} // namespace GenericStrings

namespace GenericStatus {
QString kStatus_Idle() { return lookup("GenericStatus.kStatus_Idle", "Idle..."); }
} // namespace GenericStatus

namespace Dates {
QString kDate_Seconds() { return lookup("Dates.kDate_Seconds", "Seconds"); }
} // namespace Dates

namespace kCheckForUpdates {
QString kCheckForUpdatesMenu() { return lookup("kCheckForUpdates.kCheckForUpdatesMenu", "Check for Updates..."); }
QString kFreeUpgradeAvailable() { return lookup("kCheckForUpdates.kFreeUpgradeAvailable", "Version %1 is now available. You are using version %2. This is a free upgrade. Would you like to automatically download this update?"); }
QString kVersionUpToDate() { return lookup("kCheckForUpdates.kVersionUpToDate", "You are using the latest version of %1."); }
QString kCheckingForUpdates() { return lookup("kCheckForUpdates.kCheckingForUpdates", "Checking for updates..."); }
QString kErrorContactingServer() { return lookup("kCheckForUpdates.kErrorContactingServer", "The %1 update server could not be contacted. Please check your Internet connection or try again later."); }
QString kErrorCorruptData() { return lookup("kCheckForUpdates.kErrorCorruptData", "Could not retrieve version Data. Corrupt data."); }
QString kDownloadSuccessful() { return lookup("kCheckForUpdates.kDownloadSuccessful", "Download successful. Press 'Ok' to quit %1 and complete the update process."); }
QString kStatusDownloadingNewVersion() { return lookup("kCheckForUpdates.kStatusDownloadingNewVersion", "Downloading new version..."); }
QString kDownloadSuccessfulComment() { return lookup("kCheckForUpdates.kDownloadSuccessfulComment", "To finish the installation, exit the application, double-click on the %1 disk image you just have downloaded and follow the instructions."); }
QString kUpdateTitle() { return lookup("kCheckForUpdates.kUpdateTitle", "%1 Update"); }
QString kVersionUpToDateCommentShort() { return lookup("kCheckForUpdates.kVersionUpToDateCommentShort", "There is no update for %1 available at this time. Please try again later."); }
QString kSoftwareUpdate() { return lookup("kCheckForUpdates.kSoftwareUpdate", "Software Update"); }
QString kCheckforUpdatesatLaunchComment() { return lookup("kCheckForUpdates.kCheckforUpdatesatLaunchComment", "This helps make sure that you always have the latest version. This check may be turned off in the General preferences."); }
QString kCheckforUpdatesatLaunch() { return lookup("kCheckForUpdates.kCheckforUpdatesatLaunch", "Check for updates at launch"); }
QString kCheckNowBtn() { return lookup("kCheckForUpdates.kCheckNowBtn", "Check Now"); }
QString kCheckforUpdatesatLaunchMessage() { return lookup("kCheckForUpdates.kCheckforUpdatesatLaunchMessage", "%1 can inform you when new versions are available."); }
} // namespace kCheckForUpdates

namespace Multilingua {
QString kDumpMenu() { return lookup("Multilingua.kDumpMenu", "Dump"); }
QString kPauseMenu() { return lookup("Multilingua.kPauseMenu", "Pause"); }
QString kShowDownloadFolderMenu() { return lookup("Multilingua.kShowDownloadFolderMenu", "Show Download Folder"); }
QString kDump() { return lookup("Multilingua.kDump", "Dump"); }
QString kAccount() { return lookup("Multilingua.kAccount", "Account"); }
QString kDownloadsFolder() { return lookup("Multilingua.kDownloadsFolder", "Downloads"); }
QString kPMap() { return lookup("Multilingua.kPMap", "Files"); }
QString kPDow() { return lookup("Multilingua.kPDow", "Download"); }
QString kSkip() { return lookup("Multilingua.kSkip", "Skip"); }
QString kURLLabel() { return lookup("Multilingua.kURLLabel", "URL:"); }
QString kAuthenticationOptional() { return lookup("Multilingua.kAuthenticationOptional", "Authentication (Optional)"); }
QString kWebSite() { return lookup("Multilingua.kWebSite", "Web Site"); }
QString kSinglePage() { return lookup("Multilingua.kSinglePage", "This Page"); }
QString kRateTitle() { return lookup("Multilingua.kRateTitle", "Rate:"); }
QString kKBytesSecond() { return lookup("Multilingua.kKBytesSecond", "KB/s"); }
QString kTimeTitle() { return lookup("Multilingua.kTimeTitle", "Time:"); }
QString kCurrentTitle() { return lookup("Multilingua.kCurrentTitle", "Current:"); }
QString kStatus() { return lookup("Multilingua.kStatus", "Status"); }
QString kType() { return lookup("Multilingua.kType", "Type"); }
QString kSize() { return lookup("Multilingua.kSize", "Size"); }
QString kStarting() { return lookup("Multilingua.kStarting", "Starting..."); }
QString kCancelling() { return lookup("Multilingua.kCancelling", "Cancelling..."); }
QString kDownloadFolder() { return lookup("Multilingua.kDownloadFolder", "Download Folder"); }
QString kQueued() { return lookup("Multilingua.kQueued", "Queued..."); }
QString kConnected() { return lookup("Multilingua.kConnected", "connected"); }
QString kWaiting() { return lookup("Multilingua.kWaiting", "Waiting..."); }
QString kProcessing() { return lookup("Multilingua.kProcessing", "Processing..."); }
QString kDone() { return lookup("Multilingua.kDone", "Done"); }
QString kSkipped() { return lookup("Multilingua.kSkipped", "Skipped"); }
QString kCancelled() { return lookup("Multilingua.kCancelled", "Cancelled"); }
QString kExists() { return lookup("Multilingua.kExists", "Exists"); }
QString kOlder() { return lookup("Multilingua.kOlder", "Older"); }
QString kTooBig() { return lookup("Multilingua.kTooBig", "Too big"); }
QString kTooSmall() { return lookup("Multilingua.kTooSmall", "Too small"); }
QString kHasMoved() { return lookup("Multilingua.kHasMoved", "Has moved!"); }
QString kConnectedToHost() { return lookup("Multilingua.kConnectedToHost", "Connected to host"); }
QString kWaitingForReply() { return lookup("Multilingua.kWaitingForReply", "Waiting for Reply..."); }
QString kDepthLevel() { return lookup("Multilingua.kDepthLevel", "Depth Level"); }
QString kInfinite() { return lookup("Multilingua.kInfinite", "Infinite"); }
QString kGoDeeperOnly() { return lookup("Multilingua.kGoDeeperOnly", "Go Deeper Only"); }
QString kExternalLinks() { return lookup("Multilingua.kExternalLinks", "External Links"); }
QString kDoNotAllow() { return lookup("Multilingua.kDoNotAllow", "Do not allow"); }
QString kAllowNoProcess() { return lookup("Multilingua.kAllowNoProcess", "Allow without processing documents"); }
QString kAllowProcess() { return lookup("Multilingua.kAllowProcess", "Allow and process documents (if applicable)"); }
QString kRelinkdocuments() { return lookup("Multilingua.kRelinkdocuments", "Check and re-link documents"); }
QString kRelinkdocumentsOffLine() { return lookup("Multilingua.kRelinkdocumentsOffLine", "Re-link documents for Offline browsing"); }
QString kOnlydownloadfiles() { return lookup("Multilingua.kOnlydownloadfiles", "Only download files"); }
QString kIfSize() { return lookup("Multilingua.kIfSize", "If size"); }
QString kBut() { return lookup("Multilingua.kBut", "but"); }
QString kFileHandling() { return lookup("Multilingua.kFileHandling", "File Handling"); }
QString kRebuildDirectoryStructure() { return lookup("Multilingua.kRebuildDirectoryStructure", "Rebuild original web directory structure"); }
QString kFileAlreadyExists() { return lookup("Multilingua.kFileAlreadyExists", "If a file already exists"); }
QString kAlwaysOverwrite() { return lookup("Multilingua.kAlwaysOverwrite", "always overwrite"); }
QString kOverwriteIfNewer() { return lookup("Multilingua.kOverwriteIfNewer", "overwrite if newer"); }
QString kRetrieveAndRename() { return lookup("Multilingua.kRetrieveAndRename", "retrieve and rename"); }
QString kJustSkipIt() { return lookup("Multilingua.kJustSkipIt", "just skip it"); }
QString kLogFiles() { return lookup("Multilingua.kLogFiles", "Log Files"); }
QString kLog_HTTPTransactions() { return lookup("Multilingua.kLog_HTTPTransactions", "HTTP transactions"); }
QString kLog_HTMLPagesURLs() { return lookup("Multilingua.kLog_HTMLPagesURLs", "HTML pages URLs"); }
QString kLog_IncomingCookies() { return lookup("Multilingua.kLog_IncomingCookies", "Incoming cookies"); }
QString kLog_EmailAddresses() { return lookup("Multilingua.kLog_EmailAddresses", "E-mail addresses"); }
QString kLog_AllContents() { return lookup("Multilingua.kLog_AllContents", "All contents"); }
QString kConnection() { return lookup("Multilingua.kConnection", "Connection"); }
QString kSimultaneousConnectionsTitle() { return lookup("Multilingua.kSimultaneousConnectionsTitle", "Simultaneous Connections:"); }
QString kBandwidth() { return lookup("Multilingua.kBandwidth", "Bandwidth"); }
QString kProtocol() { return lookup("Multilingua.kProtocol", "Protocol"); }
QString kPortTitle() { return lookup("Multilingua.kPortTitle", "Port:"); }
QString kNameTitle() { return lookup("Multilingua.kNameTitle", "Name:"); }
QString kDescription() { return lookup("Multilingua.kDescription", "Description"); }
QString kCondition() { return lookup("Multilingua.kCondition", "Condition"); }
QString kNone() { return lookup("Multilingua.kNone", "None"); }
QString kMovies() { return lookup("Multilingua.kMovies", "Movies"); }
QString kSounds() { return lookup("Multilingua.kSounds", "Sounds"); }
QString kFileType_Video() { return lookup("Multilingua.kFileType_Video", "Movies"); }
QString kFileType_Application() { return lookup("Multilingua.kFileType_Application", "Binary files"); }
QString kFileType_Image() { return lookup("Multilingua.kFileType_Image", "Pictures"); }
QString kFileType_Text() { return lookup("Multilingua.kFileType_Text", "Text/HTML"); }
QString kFileType_Audio() { return lookup("Multilingua.kFileType_Audio", "Audio files"); }
QString kFileType_Misc() { return lookup("Multilingua.kFileType_Misc", "Miscellaneous"); }
QString kAuthentication() { return lookup("Multilingua.kAuthentication", "Authentication"); }
QString kUserAccountID() { return lookup("Multilingua.kUserAccountID", "User account ID:"); }
QString kListName() { return lookup("Multilingua.kListName", "List name"); }
QString kName() { return lookup("Multilingua.kName", "Name"); }
QString kUpdatingPreferences() { return lookup("Multilingua.kUpdatingPreferences", "Updating Preferences..."); }
} // namespace Multilingua

namespace Version {
QString kAppCopyright() { return lookup("Version.kAppCopyright", "Copyright © 2008-2026 Velmora\rAll rights reserved."); }
QString kLanguageCode() { return lookup("Version.kLanguageCode", "US"); }
} // namespace Version

namespace kAlerts {
QString kAlert_Remove() { return lookup("kAlerts.kAlert_Remove", "Do you really want to remove \"%1\"?"); }
QString kAlertDeleteSelectedItems() { return lookup("kAlerts.kAlertDeleteSelectedItems", "Are you sure you want to remove selected items?"); }
} // namespace kAlerts

namespace kErrors {
QString kStatus_DownloadCanceledByUser() { return lookup("kErrors.kStatus_DownloadCanceledByUser", "Download canceled by user."); }
QString kStatus_DownloadComplete() { return lookup("kErrors.kStatus_DownloadComplete", "Web site download complete. % file(s) dumped!"); }
QString kStatus_ReceivingData() { return lookup("kErrors.kStatus_ReceivingData", "Receiving"); }
QString kStatus_DownloadPaused() { return lookup("kErrors.kStatus_DownloadPaused", "Download paused!"); }
QString kError_URLInvalid() { return lookup("kErrors.kError_URLInvalid", "Your URL address is not valid!"); }
} // namespace kErrors

namespace kHelp {
QString kHelpFileMap() { return lookup("kHelp.kHelpFileMap", "Select file types to download. Use 'Command' key for multiple cumulative selections."); }
QString kHelp_DownloadFolder() { return lookup("kHelp.kHelp_DownloadFolder", "Set downloaded files destination folder."); }
QString kHelp_Disclosure() { return lookup("kHelp.kHelp_Disclosure", "Push disclosure triangle to show up detailed file processing data."); }
} // namespace kHelp

namespace GenericLabels {
QString kActivated() { return lookup("GenericLabels.kActivated", "Activated"); }
} // namespace GenericLabels

namespace kGenericAlerts {
QString kAlert_ResetPreferencesToFactoryDefault() { return lookup("kGenericAlerts.kAlert_ResetPreferencesToFactoryDefault", "Do you really want to reset the %1 preferences to the factory default settings?"); }
QString kAlert_ResetPreferencesToFactoryDefaultComment() { return lookup("kGenericAlerts.kAlert_ResetPreferencesToFactoryDefaultComment", "If you click on the OK button, all your settings will be reseted to default values. Click on the Cancel button to maintain your current settings."); }
} // namespace kGenericAlerts
