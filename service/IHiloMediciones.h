#pragma once
#include <QDateTime>
#include <QString>
#include "QZDateTime.h"

// What a reader of external sources needs of the worker thread that runs it: the
// pass's log, its time stamps and the registration of an accepted reading.
class IHiloMediciones
{
public:
    virtual ~IHiloMediciones() = default;

    // Appends one line to the log of the current pass.
    virtual void AgregaLog(const QString &pustLinea) = 0;
    // The current time as the log shows it ("dd/mm/yyyy hh:mm", regional separators).
    virtual QString EstampaTiempo() const = 0;
    // The thread's clock (a test hook of its connection module, or the computer's).
    virtual QDateTime Ahora() const { return QDateTime::currentDateTime(); }
    // False (and logged) for a value that the measurement type cannot take.
    virtual bool validaTipoMed(qint16 pintTipoMed, double pdblValor) = 0;
    // True when the measurement was written and committed.
    virtual bool registraMedicion(qint64 pintIdEquipo, qint64 pintIdEquPlanAct, TDateTime pdtFecha,
                                  double pdblValor, qint16 pintTipoMed, qint16 pintPorcentaje,
                                  qint16 pintOrigen, qint16 pintAlerta, double pdblMinimo, double pdblMaximo,
                                  TDateTime pdtPeriodo, const QString &pustInfoExtra) = 0;
};
