#pragma once
#include <QSize>
#include <QString>
#include <QtGlobal>
#include "QZDateTime.h"

// One database access. Crosses the library boundary by value; field order is fixed.
struct TDatConxBD
{
    QString ustNombreAcceso;
    QString ustNombreServidor;
    QString ustNombreBaseDatos;
    QString ustUsuarioBD;
    QString ustContraseniaBD;
    qint32 intProveBaseDatos = 0;
    QString ustDescripcion;

    bool operator==(const TDatConxBD &) const = default;
};

// The computer the logged-in user works on; nothing fills it.
struct TQZConf_EquipoPC
{
    QString ustNombre;
    QString ustMAC;
    QString ustIPLocal;
    QString ustNombreRed;

    bool operator==(const TQZConf_EquipoPC &) const = default;
};

enum TTipoPadre : quint8 { fQZ = 0, fKEB = 1, fVrbQZ = 2, fDWO = 3, fAdmin = 4, fKlumar = 5, fActAut = 6 };

enum TQZStyle : quint8 {
    qzsOffice2010Blue = 0,
    qzsOffice2010Silver = 1,
    qzsOffice2010Black = 2,
    qzMetroWhite = 3,
    qzMetroBlack = 4
};

enum TMetroStyle : quint8 { msLight = 0, msDark = 1 };

enum TVistaIconos : quint8 { vsIcon = 0, vsSmallIcon = 1, vsList = 2, vsReport = 3 };

// Skin name of a style.
QString NombreSkin(TQZStyle pstlEstilo);

// Key under which the online help database knows a form.
struct TIndiceAyuda
{
    qint32 intIndicePrograma = -1;
    QString ustNomArchPas;

    bool operator==(const TIndiceAyuda &) const = default;
};

// The configuration of a running library or program.
struct TDatConf
{
    QString ustRutaServidor;
    QString ustRutaExe;
    QString ustRutaLog;
    QString ustRutaPDF;
    QString ustRutaBases;
    QString ustRutaAyuda;
    QString ustArchBusquedaXML;
    TQZStyle stlActualEstilo = qzsOffice2010Blue;
    TMetroStyle stlActualEstiloMtr = msLight;
    QString ustActEstilo;
    QString ustIdiomaInstalador;
    QString ustIdiomaActivo;
    bool bolAplicaWin7Scenic = false;
    bool bolActivaHint = false;
    bool bolEsSysQZ = false;
    bool bolSalvarBitTransac = false;
    TDatConxBD datosCnxActiva;
    qint32 intIdUsuario = 0;
    QString ustNombreUsuario;
    TVistaIconos vsVistaIconosArchivos = vsIcon;
    TQZConf_EquipoPC EquipoPC;
    TDateTime dtFechaSistema = 0;
    qint32 intTipoCosteo = 0;
    QSize ResolucionMDI{0, 0};
    qint32 IdPrograma = 0;
    qint64 IdAlmAsignado = 0;
    qint16 intIdVersion = 0;
    bool bolFirmarRegistros = false;
    bool bEsHosting = false;

    bool operator==(const TDatConf &) const = default;
};
