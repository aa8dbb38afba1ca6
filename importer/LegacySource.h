#pragma once
// Opening a task's legacy source through the window's DBOrigen, under the error treatment: the operator
// may try again (Retry), give up this task (Ignore) or give up the whole run (Abort). And the mark a task
// leaves when it could not run at all.

#include "platform/db/Recordset.h"

#include <string>

class Importar;

// True when `origen` is open on the statement. Otherwise the operator has been told why, the entry is
// marked as `terminaEnError` marks it and the task must end without its end text; after Abort no later
// entry starts.
bool abreOrigen(Importar& ventana, std::string sentencia, db::Recordset& origen);

// The entry marked " ---> ERROR" and LblDetalle holding `causa`, what the box that stopped the task said, on
// one line: the label under the entry tells why it imported nothing, never what an earlier task left there.
void terminaEnError(Importar& ventana, std::string causa);
