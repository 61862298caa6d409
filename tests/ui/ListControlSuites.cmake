# The list control and its parts: logic without a display.
korvanta_test_suite(test_ui_list_logic
    SOURCES ListRowsTest.cpp ListColoursTest.cpp ListSortTest.cpp HeaderGeometryTest.cpp
            SkinScrollBarLogicTest.cpp ListGeometryTest.cpp InPlaceEditRulesTest.cpp
            ListPopupAndReportTest.cpp
    LIBS korvanta_ui)

# The list control on the offscreen platform: painting, sorting, keys, header and scroll bars.
korvanta_test_suite(test_ui_list_widgets WIDGETS
    SOURCES ListControlWidgetTest.cpp HeaderAndScrollBarWidgetTest.cpp ListEditingWidgetTest.cpp
            ListPopupWidgetTest.cpp ListModelWidgetTest.cpp
            ListTestFixture.h
    LIBS korvanta_ui)
