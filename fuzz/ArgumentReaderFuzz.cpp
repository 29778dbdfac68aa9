// Any command line walked with any sequence of the reader's calls. The input is
// NUL-separated: first the calls (one byte each), then the arguments. The walk must stay
// within the arguments and take each once, in order; a value taken from the next argument
// is never an option; an option is used once; the first refusal stops the walk and stays.
#include "ArgumentReader.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

namespace {

bool looksLikeOption(const QString &text)
{
    return text.size() > 1 && text.startsWith(QLatin1Char('-'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> pieces =
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    const QByteArray calls = pieces.first();
    QStringList arguments;
    for (qsizetype i = 1; i < pieces.size(); ++i)
        arguments << QString::fromUtf8(pieces.at(i));

    ArgumentReader reader(arguments);
    qsizetype taken = 0; // arguments the walk has taken
    QSet<QString> used;
    std::optional<QString> word;
    for (qsizetype step = 0; step <= arguments.size() + 1; ++step) {
        const QString errorBefore = reader.error();
        if (!reader.next()) {
            FUZZ_CHECK(!errorBefore.isEmpty() || taken == arguments.size());
            FUZZ_CHECK(reader.error() == errorBefore);
            break;
        }
        FUZZ_CHECK(errorBefore.isEmpty());
        FUZZ_CHECK(taken < arguments.size());
        FUZZ_CHECK(reader.current() == arguments.at(taken++));
        FUZZ_CHECK(reader.current().startsWith(reader.name()));
        const QString name = reader.name();
        const bool attached = name.size() < reader.current().size();
        const bool usedBefore = used.contains(name);
        const int call = calls.isEmpty() ? 0 : uint8_t(calls.at(step % calls.size())) % 5;
        switch (call) {
        case 0:
        case 1: {
            const auto empty = call == 0 ? ArgumentReader::EmptyValue::Refused
                                         : ArgumentReader::EmptyValue::Allowed;
            const bool hasNext = taken < arguments.size();
            const QString value = reader.value(QStringLiteral("a value"), empty);
            used.insert(name);
            if (!attached && hasNext && !usedBefore)
                ++taken;
            if (usedBefore || !reader.error().isEmpty()) {
                FUZZ_CHECK(!reader.error().isEmpty() && value.isEmpty());
                break;
            }
            if (attached)
                FUZZ_CHECK(reader.current() == name + QLatin1Char('=') + value);
            else
                FUZZ_CHECK(value == arguments.at(taken - 1) && !looksLikeOption(value));
            FUZZ_CHECK(empty == ArgumentReader::EmptyValue::Allowed || !value.isEmpty());
            break;
        }
        case 2: {
            const bool ok = reader.flag();
            used.insert(name);
            FUZZ_CHECK(ok == reader.error().isEmpty());
            FUZZ_CHECK(ok == (!usedBefore && !attached));
            break;
        }
        case 3: {
            const bool hadWord = word.has_value();
            reader.takeWord(word);
            FUZZ_CHECK(reader.error().isEmpty() == (!hadWord && !reader.isOption()));
            if (!hadWord && reader.error().isEmpty())
                FUZZ_CHECK(word == reader.current());
            break;
        }
        default: reader.refuseUnexpected(); FUZZ_CHECK(!reader.error().isEmpty());
        }
        if (const QString error = reader.error(); !error.isEmpty()) {
            reader.refuse(QStringLiteral("a later refusal"));
            FUZZ_CHECK(reader.error() == error);
        }
    }
    return 0;
}
