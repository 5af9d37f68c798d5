#pragma once
// The exchange texts of the national forest data standard. Where a value's exchange text
// differs from its ordinary text, the class publishes a second property named after it with
// "_XML" (some "_xml" or "_Xml"): its reader gives the exchange text, its writer, where there is
// one, takes such a text and stores the value. They keep no state: each is a view over stored
// values of the element or of its children (exchange_forms.cpp, one table or line per family).
//
// Decimals are written with "." whatever the user's decimal separator, never with a thousands
// separator; "rounded to hundredths" rounds an exact half to the even neighbour.
#include <string>

#include "framework/core/persistent.h"

class TLHC;
class TPorost;
class TZvlSt;
class TLesniPlosnyPrvek;
class TPorostniSkupina;
class TBezlesi;
class TJinyPozemek;
class TOstatni;
class TEtaz;
class TDrevina;
class TPoskozeni;

// "%.*f" of the value with "." as the decimal separator, the same digits under every locale.
std::string TextCislaXML(double hodnota, int desetin);
// The value times 100 rounded to an integer, an exact half to even, then divided by 100.
double NaSetinySude(double hodnota);
// An urgency code of felling or tending reduced to the two exchange values: "1" for "1" and "4",
// "0" for "0", "2", "3" and "5", "" for anything else (compared exactly as stored).
std::string NalehavostXML(const std::string& ulozena);

// The exchange forms of the class that its Publish does not list itself; each class's Publish
// calls its own, last.
void PublikujVymenneTexty(TPublisher<TLHC>& p);
void PublikujVymenneTexty(TPublisher<TPorost>& p);
void PublikujVymenneTexty(TPublisher<TZvlSt>& p);
void PublikujVymenneTexty(TPublisher<TLesniPlosnyPrvek>& p);
void PublikujVymenneTexty(TPublisher<TPorostniSkupina>& p);
void PublikujVymenneTexty(TPublisher<TBezlesi>& p);
void PublikujVymenneTexty(TPublisher<TJinyPozemek>& p);
void PublikujVymenneTexty(TPublisher<TOstatni>& p);
void PublikujVymenneTexty(TPublisher<TEtaz>& p);
void PublikujVymenneTexty(TPublisher<TDrevina>& p);
void PublikujVymenneTexty(TPublisher<TPoskozeni>& p);
