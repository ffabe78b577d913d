#pragma once
// SPDX-License-Identifier: MIT
// Settings files and places a save meets in the field: damaged files, a read-only folder or
// file, the file-size limit. Shared by the wiring settings and dialog tests.

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace settings_faults
{

inline constexpr qint64 HundredMegabytes = 100 * 1024 * 1024;

// The same bytes every run.
inline QByteArray randomJunk(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

inline const QByteArray ValidSection = "[Wiring]\nbits=\"a,b,c,d,e,f,g,dp\"\npolarity=anode\n";

// kind: "random junk" (4 KB), "section then junk" (a valid [Wiring] section, then 4 KB of
// junk), "100 MB section then junk" (the same, grown to 100 MB with a hole before the junk,
// so it is quick to make). Returns false if the file could not be made.
inline bool writeDamaged(const QString &path, const QString &kind)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (kind == QLatin1String("random junk"))
        return file.write(randomJunk(4096, 27)) == 4096;
    if (file.write(ValidSection) != ValidSection.size())
        return false;
    const QByteArray junk = randomJunk(4096, 28);
    if (kind == QLatin1String("100 MB section then junk") &&
        !file.seek(HundredMegabytes - junk.size()))
        return false;
    return file.write(junk) == junk.size();
}

// The file's bytes in short, to compare before and after; empty when there is no file.
inline QByteArray digest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// The superuser writes through permissions: while this lives, this thread (the one that
// saves) is held to them as any user is. Nothing changes for other users.
class HeldToPermissions
{
public:
    HeldToPermissions()
    {
        if (geteuid() != 0)
            return;
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[capability / 32].effective &= ~(1u << (capability % 32));
        m_reduced = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~HeldToPermissions()
    {
        if (m_reduced)
            syscall(SYS_capset, &m_header, m_saved);
    }
    HeldToPermissions(const HeldToPermissions &) = delete;
    HeldToPermissions &operator=(const HeldToPermissions &) = delete;

    // False only for the superuser whose capabilities could not be lowered.
    bool holds() const { return geteuid() != 0 || m_reduced; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_reduced = false;
};

// A file-size limit (ulimit -f) while this lives, with SIGXFSZ ignored as the program
// ignores it, so that a write past it fails with EFBIG instead of ending the test.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool holds() const { return m_set; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_set = false;
};

} // namespace settings_faults
