#pragma once
#include "QZError.h"
#include <QStringList>

// A fixed list of schema names in the order of an enumeration E of N values:
// entry k is the name of value k. Filled by the constructor, never changed.
template <typename E, int N>
class TCatalogoNombres : public QStringList
{
public:
    // Exact, case-sensitive comparison; the enumeration value, or -1 when the
    // name is not in the list.
    int EnIndice(const QString &pustNombre) const { return indexOf(pustNombre); }

protected:
    explicit TCatalogoNombres(const char *const (&parrNombres)[N])
    {
        reserve(N);
        for (const char *pNombre : parrNombres)
            append(QString::fromLatin1(pNombre));
    }

    QString Nombre(E index) const
    {
        const int intIndice = static_cast<int>(index);
        if (intIndice < 0 || intIndice >= size())
            throw EQZError(QStringLiteral("Argument out of range"));
        return at(intIndice);
    }
};

// Column lengths as text, indexed by a column enumeration E of N values.
template <typename E, int N>
struct TLongCampos
{
    qint32 FLongitudes[N];

    constexpr qint32 operator[](E index) const { return FLongitudes[static_cast<int>(index)]; }
    constexpr qint32 operator[](int index) const { return FLongitudes[index]; }
    static constexpr int size() { return N; }
};
