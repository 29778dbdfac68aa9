#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

// Files as the tests make and inspect them.

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The permission bits; -1 when there is nothing at path.
inline int modeOf(const QString &path)
{
    struct stat st {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

inline void setMode(const QString &path, int mode)
{
    if (::chmod(QFile::encodeName(path).constData(), mode_t(mode)) != 0)
        qFatal("cannot chmod %s", qPrintable(path));
}

// The user a death test's child becomes (becomeOrdinaryUser), so that a file made for it is
// its own.
constexpr uid_t ordinaryUser = 65534;

// Gives the file or folder to the ordinary user when the tests run as root.
inline void giveToOrdinaryUser(const QString &path)
{
    if (::geteuid() == 0 &&
        ::lchown(QFile::encodeName(path).constData(), ordinaryUser, ordinaryUser) != 0)
        qFatal("cannot chown %s", qPrintable(path));
}

// Permission bits stop nobody who runs as root: a death test's child that checks them
// becomes an ordinary user first. Call it only in a child process.
inline void becomeOrdinaryUser()
{
    if (::geteuid() == 0 && (::setgid(ordinaryUser) != 0 || ::setuid(ordinaryUser) != 0)) {
        std::fputs("cannot leave root\n", stderr);
        std::_Exit(3);
    }
}
