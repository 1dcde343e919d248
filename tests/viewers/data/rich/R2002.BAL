Period             :  1/01/2002 until  31/12/2002
Depth soil profile :  200.00 cm

            Water storage          Solute storage
Final   :        67.07 cm       0.2962E+00 mg/cm2
Initial :        66.78 cm       0.6944E+00 mg/cm2
            =============       =================
Change  :         0.29 cm      -0.3983E+00 mg/cm2


Water balance components (cm)

In                           Out
=========================    ============================
Rain           :    92.40    Interception      :     3.08
Irrigation     :     0.00    Runoff            :     0.00
Bottom flux    :   -28.61    Transpiration     :    21.15
                             Soil evaporation  :    20.13
                             Crack flux        :     0.00
                             Drainage level 1  :    11.20
                             Drainage level 2  :     7.95
=========================    ============================
Sum            :    63.79    Sum               :    63.51


Solute balance components (mg/cm2)

In                           Out
=========================    ============================
Rain        :  0.1786E+01    Decomposition  :  0.2131E+01
Irrigation  :  0.0000E+00    Root uptake    :  0.4574E-01
Bottom flux :  0.7560E-02    Cracks         :  0.0000E+00
                             Drainage       :  0.1545E-01
=========================    ============================
Sum         :  0.1794E+01    Sum            :  0.2192E+01
