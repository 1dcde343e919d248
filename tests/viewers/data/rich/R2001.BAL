Period             :  1/01/2001 until  31/12/2001
Depth soil profile :  200.00 cm

            Water storage          Solute storage
Final   :        66.78 cm       0.6944E+00 mg/cm2
Initial :        66.63 cm       0.2942E+02 mg/cm2
            =============       =================
Change  :         0.15 cm      -0.2872E+02 mg/cm2


Water balance components (cm)

In                           Out
=========================    ============================
Rain           :   103.89    Interception      :     4.37
Irrigation     :     5.50    Runoff            :     0.00
Bottom flux    :   -37.52    Transpiration     :    30.51
                             Soil evaporation  :    17.71
                             Crack flux        :     0.00
                             Drainage level 1  :    11.20
                             Drainage level 2  :     7.93
=========================    ============================
Sum            :    71.87    Sum               :    71.72


Solute balance components (mg/cm2)

In                           Out
=========================    ============================
Rain        :  0.1992E+01    Decomposition  :  0.3151E+02
Irrigation  :  0.2705E+01    Root uptake    :  0.3972E+00
Bottom flux : -0.8128E-02    Cracks         :  0.0000E+00
                             Drainage       :  0.1507E+01
=========================    ============================
Sum         :  0.4690E+01    Sum            :  0.3341E+02
