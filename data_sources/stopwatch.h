#pragma once
// The program's stopwatch: started by the grid's key handling, read by its focus routine.
#include <functional>
#include <string>

// Start time := the current time of day.
void SpustCasomir();
// End time := now; the text becomes the elapsed "h:mm:ss,zzz" and goes to the display when one is set.
void ZobrazCasomir();
// The last text ZobrazCasomir made (empty before the first reading).
const std::string& TextCasomiru();
// The optional display of the text (none unless a caller sets one).
void NastavZobrazeniCasomiru(std::function<void(const std::string&)> display);
// The clock read by the stopwatch, in milliseconds since midnight (the local time of day
// unless replaced; an empty function restores it).
void NastavHodinyCasomiru(std::function<long long()> clock);
