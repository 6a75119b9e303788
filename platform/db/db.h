#pragma once

// The database engine layer as one include.
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/db/sqltext.h"
#include "platform/db/value.h"
