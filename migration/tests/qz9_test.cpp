// The main family's driver: catalogues, trees, equipment, location paths, lists.
#include <gtest/gtest.h>
#include "MigraPrueba.h"
#include "QZOrigenPrueba.h"
#include "modDatos.h"

namespace {

QList<TPasoMigracion> Pasos(const QList<int> &pNumeros)
{
    QList<TPasoMigracion> r;
    for (const TPasoNumerado &p : PasosQZ9())
        if (pNumeros.contains(p.intNumero))
            r.append(PasoDriverQZ9(p));
    return r;
}

QList<int> PasosBase()
{
    QList<int> n;
    for (int i = 1; i <= 67; ++i)
        n.append(i);
    return n << 82 << 86;
}

template <bool bolMaria>
class BaseQZ9 : public TSuiteMigracion<fQZ, bolMaria>
{
};
using Motores = ::testing::Types<std::false_type, std::true_type>;

class BaseQZ9Fb : public TSuiteMigracion<fQZ>
{
};

TEST_F(BaseQZ9Fb, TheBaseStepsCommit)
{
    TOrigenPrueba o(soQZ9, TFormaOrigenPrueba::Preparada);
    const bool ok = C().Corre(o.Params(), Pasos(PasosBase()), false);
    for (const QString &l : C().LineasLog())
        std::cout << l.toStdString() << "\n";
    EXPECT_TRUE(ok);
}

} // namespace
