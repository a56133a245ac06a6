#pragma once
// Data too large to keep whole in a recording (blocks of samples, spectra): its first values
// to read and a SHA-256 digest of all of it to compare.
#include <QCryptographicHash>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

inline std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

inline std::string Number(int value)
{
    return std::to_string(value);
}

// "v0,v1,...,v7,... sha256=<hex>"; "null" for no data.
template <class T> std::string ValuesAndDigest(const T* values, long long count)
{
    constexpr long long kValuesShown = 8;
    if (!values)
        return "null";
    count = std::max(count, 0LL);
    std::string text;
    for (long long i = 0; i < std::min(count, kValuesShown); ++i)
        text += (i ? "," : "") + Number(values[i]);
    if (count > kValuesShown)
        text += ",...";
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(values), static_cast<qsizetype>(count * sizeof(T))),
        QCryptographicHash::Sha256);
    return text + " sha256=" + digest.toHex().toStdString();
}
