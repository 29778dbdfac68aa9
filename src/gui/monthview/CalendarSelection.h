#pragma once

// What the user last chose on the calendar window, shared by its day cells and toolbar.
struct CalendarSelection {
    int ClickedDay = 0; // the day cell last pressed; 0 also stands for none
    int ScrollMode = 0; // 5: Prev and Next step by month, 6: by year
};
