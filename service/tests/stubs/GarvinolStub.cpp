// Stand-ins for libGarvinol.so's AgregarAcceso, one behaviour per build (STUB_MODO).
#include <QLabel>
#include <QWidget>
#include <stdexcept>

#define QZ_EXPORTA extern "C" __attribute__((visibility("default")))

namespace {
// A widget whose code lives in this library.
class THijoStub : public QLabel
{
public:
    using QLabel::QLabel;
    ~THijoStub() override { setText(QString()); }
};
} // namespace

#if STUB_MODO == 0
// No AgregarAcceso at all.
QZ_EXPORTA bool OtraFuncion() { return true; }
#else
QZ_EXPORTA bool AgregarAcceso(quint8 pSistPadre, [[maybe_unused]] quint8 pEstilo, QWidget *pPadre, qint32 *pIdNuevo, qint16 *pTipoBD)
{
    *pIdNuevo = -1;
#if STUB_MODO == 1 // an access added
    if (pSistPadre != 6 || pEstilo != 3 || !pPadre)
        return false;
    *pIdNuevo = 5;
    *pTipoBD = 2;
    return true;
#elif STUB_MODO == 2 // the wizard cancelled
    (void)pSistPadre;
    (void)pPadre;
    (void)pTipoBD;
    return false;
#elif STUB_MODO == 3 // the wizard failed
    (void)pSistPadre;
    (void)pPadre;
    (void)pTipoBD;
    throw std::runtime_error("El asistente falló: año inválido");
#elif STUB_MODO == 4 // leaves a child on the parent form, a window, and a grandchild
    (void)pSistPadre;
    (void)pTipoBD;
    new THijoStub(QStringLiteral("resto"), pPadre);
    new THijoStub(QStringLiteral("nieto"), pPadre->findChild<QWidget *>());
    (new THijoStub(QStringLiteral("ventana")))->show();
    *pIdNuevo = 5;
    return true;
#endif
}
#endif
