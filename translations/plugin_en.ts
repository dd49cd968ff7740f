<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<!-- The source texts are English: this catalogue is empty on purpose, so that
     switching to English loads it and retranslates the page. -->
</TS>
