/*
 * Defines the single program-wide settings instance that ReadConfiguration fills.
 */
#include "Impostazioni.h"

ImpostazioniProgramma Impostazioni;
