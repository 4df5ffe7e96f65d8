// Main window, navigation, About box, printer choice and print adjustment.
