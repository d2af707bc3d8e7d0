#pragma once
// The town's own pictures, as the town screen paints them first: the sky for the hour,
// the town and the layers over it. The save's thumbnail is taken of them.

class TForm1;

void PaintTownScene(TForm1& f);
