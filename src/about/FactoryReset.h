#pragma once
// Restoring the factory settings (the About box's tools menu).

class SettingsStore;

// Deletes "Preferences.ini" from the settings folder (a missing file is no
// error) and puts the settings in memory back to those of a first run, so
// that the next save (every dump window saves as it closes) writes the
// defaults instead of bringing the old settings back. What is not a choice
// of the user stays: the credentials and version of this run, the launch
// counter and the review flag and drafts.
void RestoreFactorySettings(SettingsStore& store);
