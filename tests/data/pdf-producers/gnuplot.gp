set terminal pdfcairo size 8cm,5cm font "Liberation Sans,8"
set output "gnuplot.pdf"
set title "Brechkraft"
set xrange [0:6]
plot cos(x) with filledcurves y=0 fillstyle transparent solid 0.3 title "Kosinus", sin(x) with lines linewidth 2 title "Sinus"
