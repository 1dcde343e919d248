**********************************************************************
* Soil hydraulic functions, closed form
**********************************************************************
SWPHYS = 1   ! 1 closed form, 0 table
* A table section before the coefficients is skipped
 0.30 -1.0E6 1.0E-8
COFGEN1 = 0.01   ! residual water content
COFGEN2 = 0.42   ! saturated water content
COFGEN3 = 20.0   ! saturated conductivity, cm/d
COFGEN4 = 0.02   ! alpha, main drying curve, 1/cm
COFGEN5 = 0.5    ! lambda
COFGEN6 = 1.5    ! n
COFGEN8 = 0.04   ! alpha, main wetting curve, 1/cm
* End of file
