#pragma once
// Opening an address in the default web browser and a file or folder with
// its default application. Behind an interface so tests record the requests
// instead of starting programs.

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Returns whether the system accepted the request.
    virtual bool OpenUrl(const QUrl& url) = 0;
    virtual bool OpenFile(const QString& path) = 0;
    // Opens the file with the desktop's program for its type and tells later,
    // from the event loop, whether one took it: false when the opener could
    // not be started, the file is missing or no program opens its type.
    virtual void OpenFileThen(const QString& path, std::function<void(bool opened)> done) = 0;

    static DesktopServices& Current();
    // Installs a service (nullptr restores the system one). Not owned.
    static void Install(DesktopServices* services);
};

class SystemDesktopServices : public DesktopServices {
public:
    bool OpenUrl(const QUrl& url) override;
    bool OpenFile(const QString& path) override;
    void OpenFileThen(const QString& path, std::function<void(bool opened)> done) override;
};

// Records what would have been opened.
class RecordingDesktopServices : public DesktopServices {
public:
    bool OpenUrl(const QUrl& url) override
    {
        urls.append(url);
        return true;
    }
    bool OpenFile(const QString& path) override
    {
        files.append(path);
        return true;
    }
    void OpenFileThen(const QString& path, std::function<void(bool opened)> done) override
    {
        files.append(path);
        done(filesOpen);
    }
    QList<QUrl> urls;
    QList<QString> files;
    bool filesOpen = true; // what OpenFileThen answers
};

} // namespace platform
