#pragma once

// The six process-wide catalogue instances, made as a library call makes them;
// freed again with their globals set to null.
void CreaCatalogosGlobales();
void LiberaCatalogosGlobales();
