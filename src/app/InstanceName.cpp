/*
 * Claims a name per user and folder by binding and listening on an abstract Unix socket, which is
 * held open for the object's life. When the name is taken, a connection to the holder reads its
 * uid through SO_PEERCRED. If another user holds it, the folder is Unusable with a message; if
 * this user holds it, or the holder cannot be asked, the state is HeldElsewhere. Any other failure
 * is Unusable with the system's reason.
 */
#include "InstanceName.h"

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// "\0chimewell/UID/HASH": within the length of an abstract name whatever the path.
sockaddr_un addressOf(const QString &canonicalFolder, socklen_t &length)
{
    // A SHA-256 in hex is 64 characters whatever the path's length, so the name is at most 10 + 10
    // + 1 + 64 = 85 bytes, well within sun_path.
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(canonicalFolder), QCryptographicHash::Sha256)
            .toHex();
    const QByteArray name = "chimewell/" + QByteArray::number(::geteuid()) + '/' + hash;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path[0] stays zero from the value-initialisation, which makes the name abstract; the
    // name is copied after it without a terminator.
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    // The length covers the leading zero and the name's bytes and nothing more, because an
    // abstract name is matched byte for byte over the whole length given.
    length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

// The user whose process holds the name; nullopt when it cannot be asked (it is starting
// or ending): taken to be this user's.
std::optional<uid_t> holderOf(const sockaddr_un &address, socklen_t length)
{
    const int asker = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (asker < 0)
        return std::nullopt;
    std::optional<uid_t> holder;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::connect(asker, reinterpret_cast<const sockaddr *>(&address), length) == 0 &&
        ::getsockopt(asker, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0)
        holder = credentials.uid;
    ::close(asker);
    return holder;
}

} // namespace

InstanceName::InstanceName(const QString &canonicalFolder)
{
    socklen_t length = 0;
    const sockaddr_un address = addressOf(canonicalFolder, length);
    m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_socket >= 0 &&
        ::bind(m_socket, reinterpret_cast<const sockaddr *>(&address), length) == 0 &&
        ::listen(m_socket, 64) == 0) {
        m_state = State::Held;
        return;
    }
    const int error = errno;
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    // Only EADDRINUSE means that another socket has the name; any other error is told as a problem
    // with the folder.
    if (error != EADDRINUSE) {
        m_problem = QStringLiteral("The data folder %1 cannot be held for this copy: %2.")
                        .arg(canonicalFolder, qt_error_string(error));
        return;
    }
    const std::optional<uid_t> holder = holderOf(address, length);
    if (holder && *holder != ::geteuid()) {
        m_problem = QStringLiteral("The data folder %1 is held by a program of another user "
                                   "(uid %2), which keeps Chimewell from starting on it. Use "
                                   "another folder (--data-dir DIR), or have that program ended.")
                        .arg(canonicalFolder)
                        .arg(*holder);
        return;
    }
    m_state = State::HeldElsewhere;
}

InstanceName::~InstanceName()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

void InstanceName::forgetAskers()
{
    if (m_socket < 0)
        return;
    // The listening socket is nonblocking, so accept4 fails once no asker is left waiting, and the
    // loop ends instead of blocking.
    for (int asker; (asker = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        ::close(asker);
}
