/*
 * Saves each variable's earlier state, whether set or unset and with its value, before set changes
 * it, and restores all of them when the object is destroyed.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <utility>

// Sets or unsets environment variables for one test and puts back what was there.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;
    ~ScopedEnvironment()
    {
        // Restoring newest first means a variable set twice ends at the state its first set saved,
        // which is the one from before the test touched it.
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }

    // value: nullopt unsets the variable.
    void set(const char *name, const std::optional<QByteArray> &value)
    {
        m_saved.append({name, qEnvironmentVariableIsSet(name)
                                  ? std::optional<QByteArray>(qgetenv(name))
                                  : std::nullopt});
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

private:
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};
