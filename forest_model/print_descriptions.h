#pragma once
// Short texts and row counts the printed outputs read: one-line descriptions of a storey, the
// number of printed rows of a storey or stand group, and short designations of areal elements.
// Every property is read-only except PocetCastiSlovne, whose writer is accepted and ignored
// (model files carry the text).
#include "framework/core/persistent.h"

class TEtaz;
class TPorostniSkupina;
class TPorost;
class TBezlesi;
class TJinyPozemek;
class TOstatni;
class TKategorie1;
class TZalesneni;

// Called by the classes' Publish.
void PublikujPopisyProTisk(TPublisher<TEtaz>& p);
void PublikujPopisyProTisk(TPublisher<TPorostniSkupina>& p);
void PublikujPopisyProTisk(TPublisher<TPorost>& p);
void PublikujPopisyProTisk(TPublisher<TBezlesi>& p);
void PublikujPopisyProTisk(TPublisher<TJinyPozemek>& p);
void PublikujPopisyProTisk(TPublisher<TOstatni>& p);
void PublikujPopisyProTisk(TPublisher<TKategorie1>& p);
void PublikujPopisyProTisk(TPublisher<TZalesneni>& p);
